vn_display_setContrast(/*$state("sent_contrast")*/ sent_contrast /**/);
vn_display_setInverse((/*$state("sent_inverse")*/ sent_inverse /**/) ? 1U : 0U);
