#!/usr/bin/perl
# Parses a GEDCOM file with the Gedcom module and prints the number of
# individuals; nothing is validated, converted or written. Not in the
# module's read_only mode: that one reads records lazily and keeps an index
# file beside the input, so that a second run parses next to nothing.
#   perl gedcom.pl FILE
use strict;
use warnings;
use Gedcom;

# The module warns of every tag its grammar does not know; the warnings are
# not part of the comparison.
local $SIG{__WARN__} = sub { };

my $ged = Gedcom->new(gedcom_file => $ARGV[0]);
my @individuals = $ged->individuals;
print scalar(@individuals), " individuals\n";
