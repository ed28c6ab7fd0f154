{
	const float crf_x = (float)(/*$in("signal_in")*/ signal_in /**/);
	const float crf_a[4] = {(float)(/*$in("a_0")*/ a_0 /**/), (float)(/*$in("a_1")*/ a_1 /**/),
		(float)(/*$in("a_2")*/ a_2 /**/), (float)(/*$in("a_3")*/ a_3 /**/)};
	const float crf_b[4] = {(float)(/*$in("b_0")*/ b_0 /**/), (float)(/*$in("b_1")*/ b_1 /**/),
		(float)(/*$in("b_2")*/ b_2 /**/), (float)(/*$in("b_3")*/ b_3 /**/)};
	const float crf_square = crf_x * crf_x;
	const float crf_powers[4] = {1.0f, crf_x, crf_square, crf_x * crf_square};
	double crf_numerator = (double)crf_powers[3] * crf_a[3];
	double crf_denominator = (double)crf_powers[3] * crf_b[3];
	int crf_k;
	for (crf_k = 2; crf_k >= 0; --crf_k) {
		crf_numerator += (double)crf_powers[crf_k] * crf_a[crf_k];
		crf_denominator += (double)crf_powers[crf_k] * crf_b[crf_k];
	}
	/*$out("signal_out")*/ signal_out /**/ = (float)(crf_numerator / crf_denominator);
}
