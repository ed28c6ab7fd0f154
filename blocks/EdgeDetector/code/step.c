{
	const double edgedetector_old = (double)/*$state("old_signal")*/ old_signal /**/;
	double edgedetector_change;
	double edgedetector_tolerance;
	/*$state("old_signal")*/ old_signal /**/ = (/*$in("signal_in")*/ signal_in /**/);
	edgedetector_change = (double)/*$state("old_signal")*/ old_signal /**/ - edgedetector_old;
	edgedetector_tolerance = (double)(/*$in("tolerance")*/ tolerance /**/);
	/*$out("signal_up")*/ signal_up /**/ = edgedetector_change > 0.0 && edgedetector_change > edgedetector_tolerance;
	/*$out("signal_down")*/ signal_down /**/ = edgedetector_change < 0.0 && -edgedetector_change > edgedetector_tolerance;
}
