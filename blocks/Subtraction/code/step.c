/*$out("difference")*/ difference /**/ = (double)(/*$in("subtrahend")*/ subtrahend /**/)
	- (double)(/*$in("minuend1")*/ minuend1 /**/) - (double)(/*$in("minuend2")*/ minuend2 /**/)
	- (double)(/*$in("minuend3")*/ minuend3 /**/) - (double)(/*$in("minuend4")*/ minuend4 /**/)
	- (double)(/*$in("minuend5")*/ minuend5 /**/) - (double)(/*$in("minuend6")*/ minuend6 /**/)
	- (double)(/*$in("minuend7")*/ minuend7 /**/) - (double)(/*$in("minuend8")*/ minuend8 /**/);
