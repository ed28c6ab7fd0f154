/*$out("product")*/ product /**/ = (double)(/*$in("factor1")*/ factor1 /**/) * (double)(/*$in("factor2")*/ factor2 /**/);
