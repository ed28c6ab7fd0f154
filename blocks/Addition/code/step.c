/*$out("sum")*/ sum /**/ = 0.0 + (double)(/*$in("summand1")*/ summand1 /**/)
	+ (double)(/*$in("summand2")*/ summand2 /**/) + (double)(/*$in("summand3")*/ summand3 /**/)
	+ (double)(/*$in("summand4")*/ summand4 /**/) + (double)(/*$in("summand5")*/ summand5 /**/)
	+ (double)(/*$in("summand6")*/ summand6 /**/) + (double)(/*$in("summand7")*/ summand7 /**/)
	+ (double)(/*$in("summand8")*/ summand8 /**/);
