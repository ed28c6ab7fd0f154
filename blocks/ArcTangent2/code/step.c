/*$out("arctan2")*/ arctan2 /**/ = atan2((double)(/*$in("in1")*/ in1 /**/), (double)(/*$in("in2")*/ in2 /**/));
