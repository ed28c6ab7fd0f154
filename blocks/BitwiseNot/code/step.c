/*$out("result")*/ result /**/ = ~(int32_t)(/*$in("operand")*/ operand /**/);
