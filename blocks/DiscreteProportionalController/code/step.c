/*$out("result")*/ result /**/ = (float)((double)(/*$in("pcoefficient")*/ pcoefficient /**/) * (/*$in("deviation")*/ deviation /**/));
