/*$out("arctan")*/ arctan /**/ = atan((double)(/*$in("in")*/ in /**/));
