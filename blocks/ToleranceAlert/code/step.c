{
	const float tolerancealert_signal = (float)(/*$in("Signal_in")*/ Signal_in /**/);
	const float tolerancealert_upper = (float)(/*$in("Upper_Limit")*/ Upper_Limit /**/);
	const float tolerancealert_lower = (float)(/*$in("Lower_Limit")*/ Lower_Limit /**/);
	/*$out("Signal_out")*/ Signal_out /**/ = tolerancealert_signal > tolerancealert_upper || tolerancealert_lower > tolerancealert_signal;
}
