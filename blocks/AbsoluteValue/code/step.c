/*$out("abs")*/ abs /**/ = fabsf((float)(/*$in("in")*/ in /**/));
