{
	const double greater_op1 = (double)(/*$in("op1")*/ op1 /**/);
	const float greater_op1_image = isfinite(greater_op1) && fabs(greater_op1) > FLT_MAX
		? (greater_op1 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)greater_op1;
	const double greater_op2 = (double)(/*$in("op2")*/ op2 /**/);
	const float greater_op2_image = isfinite(greater_op2) && fabs(greater_op2) > FLT_MAX
		? (greater_op2 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)greater_op2;
	/*$out("gr")*/ gr /**/ = greater_op1_image > greater_op2_image;
}
