// The lists that strangers fill for a player, or for everyone, and that show only so many: their items are taken by
// each one's place among its site's (siteOf: an address, an IPv6 /48), every site's first before any site's second,
// and each place by age. Taken by age alone, strangers of a few sites who came first, or last, filled the list and
// kept everyone else's out; this way a site's first is taken until as many sites as the list holds came before it.
'use strict';

// The SQL of a row's place among its site's, by `order`, over the rows of one list. A row that names no site, of an
// older server or of the operator, is among the first.
const placeAmongSite = (order) => `iif(site = '', 1, row_number() OVER (PARTITION BY site ORDER BY ${order}))`;

module.exports = {placeAmongSite};
