{
	const char *equality_a = (/*$in("op1")*/ op1 /**/);
	const char *equality_b = (/*$in("op2")*/ op2 /**/);
	/*$out("eq")*/ eq /**/ = strcmp(equality_a ? equality_a : "", equality_b ? equality_b : "") == 0;
}
