{
	const int timer_startInput = (/*$in("start")*/ start /**/) != 0;
	const int timer_resetInput = (/*$in("reset")*/ reset /**/) != 0;
	int timer_running = /*$state("active")*/ active /**/ != 0;
	if (!timer_running && !(/*$state("prevStart")*/ prevStart /**/ != 0) && timer_startInput) {
		timer_running = 1;
		vn_deltaT_reset(&vn_deltaT0, &/*$state("stamp")*/ stamp /**/);
	}
	if (timer_resetInput)
		timer_running = 0;
	/*$state("prevStart")*/ prevStart /**/ = timer_startInput;
	/*$state("active")*/ active /**/ = timer_running;
	/*$out("time")*/ time /**/ = timer_running ? (uint64_t)vn_deltaT_measure(&vn_deltaT0, &/*$state("stamp")*/ stamp /**/, 0) : 0u;
}
