/*$out("ineq")*/ ineq /**/ = (float)(/*$in("op1")*/ op1 /**/) != (float)(/*$in("op2")*/ op2 /**/);
