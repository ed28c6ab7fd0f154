/*$state("time")*/ time /**/ = 0u;
vn_deltaT_reset(&vn_deltaT0, &/*$state("stamp")*/ stamp /**/);
