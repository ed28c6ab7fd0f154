{
	const double greaterequal_op1 = (double)(/*$in("op1")*/ op1 /**/);
	const float greaterequal_op1_image = isfinite(greaterequal_op1) && fabs(greaterequal_op1) > FLT_MAX
		? (greaterequal_op1 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)greaterequal_op1;
	const double greaterequal_op2 = (double)(/*$in("op2")*/ op2 /**/);
	const float greaterequal_op2_image = isfinite(greaterequal_op2) && fabs(greaterequal_op2) > FLT_MAX
		? (greaterequal_op2 > 0.0 ? FLT_MAX : -FLT_MAX) : (float)greaterequal_op2;
	/*$out("greq")*/ greq /**/ = greaterequal_op1_image >= greaterequal_op2_image;
}
