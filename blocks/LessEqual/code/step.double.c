{
	const double lessequal_op1 = (double)(/*$in("op1")*/ op1 /**/);
	const float lessequal_op1_image = isfinite(lessequal_op1) && fabs(lessequal_op1) > FLT_MAX
		? (lessequal_op1 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)lessequal_op1;
	const double lessequal_op2 = (double)(/*$in("op2")*/ op2 /**/);
	const float lessequal_op2_image = isfinite(lessequal_op2) && fabs(lessequal_op2) > FLT_MAX
		? (lessequal_op2 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)lessequal_op2;
	/*$out("lseq")*/ lseq /**/ = lessequal_op1_image <= lessequal_op2_image;
}
