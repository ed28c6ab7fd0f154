{
	const double less_op1 = (double)(/*$in("op1")*/ op1 /**/);
	const float less_op1_image = isfinite(less_op1) && fabs(less_op1) > FLT_MAX
		? (less_op1 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)less_op1;
	const double less_op2 = (double)(/*$in("op2")*/ op2 /**/);
	const float less_op2_image = isfinite(less_op2) && fabs(less_op2) > FLT_MAX
		? (less_op2 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)less_op2;
	/*$out("ls")*/ ls /**/ = less_op1_image < less_op2_image;
}
