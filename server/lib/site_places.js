// The lists that strangers fill for a player, or for everyone, and that show only so many: their items are taken by
// each one's place among its site's (siteOf: an address, an IPv6 /48), every site's first before any site's second,
// and each place by age. Taken by age alone, strangers of a few sites who came first, or last, filled the list and
// kept everyone else's out; this way a site's first is taken until as many sites as the list holds came before it.
'use strict';
const {siteOf} = require('./open_connections');

// The SQL of a row's place among its site's, by `order`, over the rows of one list. A row that names no site, of an
// older server or of the operator, is among the first.
const placeAmongSite = (order) => `iif(site = '', 1, row_number() OVER (PARTITION BY site ORDER BY ${order}))`;

// The `most` of `items`, which come the most wanted first, by each one's place among its site's (`siteOfItem`, ''
// for none), in the order that they came.
function firstBySite(items, siteOfItem, most) {
  const taken = new Map(); // site -> items placed of it
  const placed = items.map((item, at) => {
    const site = siteOfItem(item);
    const place = site === '' ? 0 : (taken.get(site) ?? 0);
    if (site !== '') taken.set(site, place + 1);
    return {item, at, place};
  });
  const chosen = placed.sort((a, b) => a.place - b.place || a.at - b.at).slice(0, most);
  return chosen.sort((a, b) => a.at - b.at).map(({item}) => item);
}

// The site of what the first of `sessions` that is a player's (not undefined) names, or none: a match's, by its
// players' sessions.
const siteOfSessions = (sessions) => {
  const first = sessions.find((session) => session !== undefined);
  return first === undefined ? '' : siteOf(first.address);
};

module.exports = {firstBySite, placeAmongSite, siteOfSessions};
