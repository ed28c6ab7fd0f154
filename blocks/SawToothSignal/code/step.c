{
	const float sawtoothsignal_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &/*$state("stamp")*/ stamp /**/, 1) / 1e6);
	const float sawtoothsignal_period = (float)(/*$in("periodT")*/ periodT /**/);
	const float sawtoothsignal_maximum = (float)(/*$in("maximum")*/ maximum /**/);
	float sawtoothsignal_time = /*$state("sumT")*/ sumT /**/;
	float sawtoothsignal_signal = 0.0f;
	if (/*$state("first_round")*/ first_round /**/) {
		/*$state("first_round")*/ first_round /**/ = 0;
	} else {
		sawtoothsignal_time += sawtoothsignal_dt;
		if (sawtoothsignal_time >= sawtoothsignal_period)
			sawtoothsignal_time = 0.0f;
		/*$state("sumT")*/ sumT /**/ = sawtoothsignal_time;
		sawtoothsignal_signal = sawtoothsignal_time * sawtoothsignal_maximum
			/ (sawtoothsignal_period == 0.0f ? 1.0f : sawtoothsignal_period);
	}
	/*$out("signal")*/ signal /**/ = sawtoothsignal_signal;
}
