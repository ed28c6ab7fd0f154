{
	const uint8_t oleddisplay_enabled = (/*$in("enabled")*/ enabled /**/) ? 1U : 0U;
	const uint8_t oleddisplay_inverse = (/*$in("inverse")*/ inverse /**/) ? 1U : 0U;
	const uint8_t oleddisplay_contrast = (/*$in("contrast")*/ contrast /**/);
	/*$out("width")*/ width /**/ = /*$state("config_width")*/ config_width /**/;
	/*$out("height")*/ height /**/ = /*$state("config_height")*/ config_height /**/;
	if (oleddisplay_enabled) {
		vn_display_on();
		if (oleddisplay_contrast != /*$state("sent_contrast")*/ sent_contrast /**/) {
			vn_display_setContrast(oleddisplay_contrast);
			/*$state("sent_contrast")*/ sent_contrast /**/ = oleddisplay_contrast;
		}
		if (oleddisplay_inverse != ((/*$state("sent_inverse")*/ sent_inverse /**/) ? 1U : 0U)) {
			vn_display_setInverse(oleddisplay_inverse);
			/*$state("sent_inverse")*/ sent_inverse /**/ = oleddisplay_inverse;
		}
	} else {
		vn_display_off();
	}
	if (!vn_display_is_changed())
		vn_display_clearScreen(0U);
}
