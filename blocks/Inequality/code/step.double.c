{
	const double inequality_op1 = (double)(/*$in("op1")*/ op1 /**/);
	const float inequality_op1_image = isfinite(inequality_op1) && fabs(inequality_op1) > FLT_MAX
		? (inequality_op1 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)inequality_op1;
	const double inequality_op2 = (double)(/*$in("op2")*/ op2 /**/);
	const float inequality_op2_image = isfinite(inequality_op2) && fabs(inequality_op2) > FLT_MAX
		? (inequality_op2 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)inequality_op2;
	/*$out("ineq")*/ ineq /**/ = inequality_op1_image != inequality_op2_image;
}
