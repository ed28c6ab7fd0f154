{
	const float lowersignallimiter_signal = (float)(/*$in("Signal_in")*/ Signal_in /**/);
	const float lowersignallimiter_limit = (float)(/*$in("Limit")*/ Limit /**/);
	/*$out("Signal_out")*/ Signal_out /**/ = lowersignallimiter_signal <= lowersignallimiter_limit ? lowersignallimiter_limit : lowersignallimiter_signal;
}
