{
	const int edgedetector_old = /*$state("old_signal")*/ old_signal /**/ != 0;
	const int edgedetector_signal = (/*$in("signal_in")*/ signal_in /**/) != 0;
	(void)(/*$in("tolerance")*/ tolerance /**/);
	/*$out("signal_up")*/ signal_up /**/ = !edgedetector_old && edgedetector_signal;
	/*$out("signal_down")*/ signal_down /**/ = edgedetector_old && !edgedetector_signal;
	/*$state("old_signal")*/ old_signal /**/ = edgedetector_signal;
}
