/*$out("result")*/ result /**/ = (int32_t)(/*$in("op1")*/ op1 /**/) ^ (int32_t)(/*$in("op2")*/ op2 /**/);
