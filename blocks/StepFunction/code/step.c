{
	double stepfunction_counter = /*$state("counter")*/ counter /**/;
	uint32_t stepfunction_steps = /*$state("intervalCounter")*/ intervalCounter /**/;
	const int stepfunction_reset = (/*$in("reset")*/ reset /**/) != 0;
	const uint32_t stepfunction_interval = (/*$in("interval")*/ interval /**/);
	const double stepfunction_height = (/*$in("step")*/ step /**/);
	if (stepfunction_reset) {
		stepfunction_steps = 0u;
		stepfunction_counter = 0.0;
	} else if (++stepfunction_steps >= stepfunction_interval) {
		stepfunction_steps = 0u;
		stepfunction_counter += stepfunction_height;
	}
	/*$state("counter")*/ counter /**/ = stepfunction_counter;
	/*$state("intervalCounter")*/ intervalCounter /**/ = stepfunction_steps;
	/*$out("ticks")*/ ticks /**/ = stepfunction_counter;
}
