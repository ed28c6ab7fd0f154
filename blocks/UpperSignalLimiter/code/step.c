{
	const float uppersignallimiter_signal = (float)(/*$in("Signal_in")*/ Signal_in /**/);
	const float uppersignallimiter_limit = (float)(/*$in("Limit")*/ Limit /**/);
	/*$out("Signal_out")*/ Signal_out /**/ = uppersignallimiter_signal >= uppersignallimiter_limit ? uppersignallimiter_limit : uppersignallimiter_signal;
}
