/*$out("conj")*/ conj /**/ = (/*$in("op1")*/ op1 /**/) && (/*$in("op2")*/ op2 /**/);
