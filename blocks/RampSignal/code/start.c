/*$state("sum")*/ sum /**/ = 0.0f;
/*$state("periods_done")*/ periods_done /**/ = 0.0f;
