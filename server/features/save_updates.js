// The small updates that the game sends as single values of its saved game change. They are applied to the
// stored save, so that a card or a price is checked against what the game holds now, with no whole upload
// first. The stored sequence stays that of the last whole upload, so a login still finds the game newer and
// has it upload; an update older than that upload is dropped.
'use strict';
// More types than any kind has, the engine types of the selection, an engine's slots of each type, and the
// length of the text that names one: the bounds of what others are shown of a save too.
const {MOST_DEVICE_TYPES, ENGINE_TYPES, ENGINE_SLOTS, ENGINE_TEXT} = require('../lib/public_save');
const {int, text, textUpTo} = require('../lib/shape');
const {MOST_SEQUENCE} = require('../lib/purchases');

// By the update's type, the uploaded record's field of each currency's total.
const CURRENCIES = ['gold', 'diamond', 'energy'];
// By device kind and action (unlock, level, rank, cards), the save's list, indexed by the device's type
// from 1; type 0 is the kind's general cards.
const CARD_CHANGE = 7;
const DEVICE_LISTS = {
  1: {4: 'listAirCraft', 5: 'listLevelPlane', 6: 'listRankPlane', [CARD_CHANGE]: 'listSpaceShipCard', general: 'spaceShipGeneralCard'},
  2: {4: 'listWingman', 5: 'listLevelWingmanNew', 6: 'listRankWingman', [CARD_CHANGE]: 'listWingmanCard', general: 'wingmanGeneralCard'},
  3: {4: 'listWing', 5: 'listLevelWing', 6: 'listRankWing', [CARD_CHANGE]: 'listWingCard', general: 'wingGeneralCard'},
};

const engineSlots = (value) => (Array.isArray(value) ? value.slice(0, ENGINE_TYPES).map((slot) => (Number.isInteger(slot) ? slot : 0)) : []);

module.exports = (server) => {
  const {accounts} = server;
  // Logged as the player's address may have lines logged: a count for the whole server would be spent by one
  // player, and then log nobody else's.
  const drop = (event, {code, address}, why) => server.log(`dropped "${event}" of ${code}: ${why}`, address);
  // Whether the stored save is the copy of this game's own upload that another device took at its login and
  // uploaded at once, and no other device has changed since: this game's change at its sequence is made on the
  // save that the stored one holds.
  const isOnOwnCopy = ({code, purchaser}, stored) => {
    const copy = server.copyUploaded(code);
    return copy?.sequence === stored.sequence && copy.of === purchaser &&
      server.purchases.othersPast(code, purchaser, stored.sequence + 1) === undefined;
  };
  // Applies `edit` to the upload or its saved game of the player of `session`, unless the update is older than
  // the stored upload or of a save that the game gave up for the stored copy, and says whether it did.
  const apply = (event, session, sequence, edit, {toSave = true} = {}) => {
    const {code} = session;
    server.purchases.heard(code, session.purchaser, sequence);
    const stored = accounts.get(code);
    const onOwnCopy = sequence === stored.sequence && isOnOwnCopy(session, stored);
    if (sequence !== undefined && sequence <= stored.sequence && !onOwnCopy) {
      const isOthers = stored.uploader !== session.purchaser;
      // At the stored sequence, another token's upload: its game holds another save by the same count.
      if (sequence === stored.sequence && isOthers) server.purchases.otherAtSequence(code, session.purchaser, sequence);
      // Another token's upload that this game never had, and its own save no newer: its next change past the
      // stored sequence would replace the stored save with its own. It is sent the stored copy, as a refused
      // upload is, told one past it, as its login would be.
      if (isOthers && stored.sequence > session.storedKnown && !accounts.isPastOthersUpload(session, sequence)) {
        session.send('update_player', server.storedCopy(session, Math.min(stored.sequence + 1, MOST_SEQUENCE)));
      }
      return false;
    }
    // Sent before the answer with the stored copy came, whatever sequence it names.
    if (session.givesUpSave) return false;
    const applied = toSave ? accounts.editSave(code, edit) : accounts.editUpload(code, edit);
    if (!applied) drop(event, session, 'the stored save does not read');
    return applied;
  };
  const options = {answers: false};

  // A device's figure lacks what other devices bought from the stored save meanwhile.
  // Heard first: a sequence past the copy that an older game was sent holds what that copy held.
  const counted = ({code, purchaser}, figure, value, sequence) => {
    server.purchases.heard(code, purchaser, sequence);
    return server.purchases.counted(code, purchaser, figure, value);
  };
  const replaced = ({code, purchaser}, figure) => server.purchases.replaced(code, figure, purchaser);
  // A device's figures kept offline while another device uploaded past them are dropped, but what they paid
  // shows against that device's own figure before, which the stored save, the other device's purse, cannot
  // tell: its opening of golden chests counts for the clan on that price. The figure is kept with the
  // connection that reports it, so that no other device's reports push it out.
  const paidElsewhere = (session, field, value, why) => {
    const {code, figuresPastOthersUpload: figures} = session;
    const before = figures.get(field);
    figures.set(field, value);
    if (before !== undefined && value < before) server.emit('paid', code, {field, amount: before - value, why});
  };

  server.handle('update_resources', {type: int, value: int, sequence: int, why: text, where: text}, (session, request) => {
    const {type, sequence, why} = request;
    const field = CURRENCIES[type];
    if (!field || request.value < 0) return drop('update_resources', session, `type ${type}, value ${request.value}`);
    const value = counted(session, field, request.value, sequence);
    let before;
    const applied = apply('update_resources', session, sequence, (save) => {
      before = save[field];
      save[field] = value;
    }, {toSave: false});
    if (!applied && sequence !== undefined && accounts.isPastOthersUpload(session, sequence)) {
      paidElsewhere(session, field, request.value, why);
    }
    if (!applied) return;
    replaced(session, field);
    // What the game paid, and for what, for the features that count what it bought.
    if (Number.isInteger(before) && value < before) server.emit('paid', session.code, {field, amount: before - value, why});
  }, options);

  server.handle('update_plane', {type: int, action: int, index: int, value: int, sequence: int, why: text, where: text}, (session, request) => {
    const {type, action, index, sequence} = request;
    const lists = DEVICE_LISTS[type];
    const general = action === CARD_CHANGE && index === 0;
    if (!lists?.[action] || request.value < 0 || index < (general ? 0 : 1) || index > MOST_DEVICE_TYPES) {
      return drop('update_plane', session, `type ${type}, action ${action}, index ${index}, value ${request.value}`);
    }
    // A donation takes a card from the stored save, and a card shop's sale adds some there.
    const card = general ? `data.${lists.general}` : `data.${lists[action]}.${index - 1}`;
    const isCard = action === CARD_CHANGE;
    const value = isCard ? counted(session, card, request.value, sequence) : request.value;
    const applied = apply('update_plane', session, sequence, (data) => {
      if (general) {
        data[lists.general] = value;
        return;
      }
      const list = Array.isArray(data[lists[action]]) ? data[lists[action]] : [];
      while (list.length < index) list.push(0);
      list[index - 1] = value;
      data[lists[action]] = list;
    });
    // The game's count of a card replaces the one that a donation took.
    if (applied && isCard) replaced(session, card);
  }, options);

  // An engine's slot of the inventory, emptied with an empty text.
  server.handle('update_engine', {type: int, index: int, value: textUpTo(ENGINE_TEXT), sequence: int, why: text, where: text}, (session, request) => {
    const {type, index, value, sequence} = request;
    if (type < 1 || type > ENGINE_TYPES || index < 1 || index > ENGINE_SLOTS) {
      return drop('update_engine', session, `type ${type}, slot ${index}`);
    }
    apply('update_engine', session, sequence, (data) => {
      const name = `listEnginesType${type}`;
      const list = Array.isArray(data[name]) ? data[name] : [];
      while (list.length < index) list.push('');
      list[index - 1] = value;
      data[name] = list;
    });
  }, options);

  // The selection carries no sequence: it follows the setter that changed it, which counted its own.
  server.handle('update_selected', {selectedShip: int, chosenEngines: engineSlots}, (session, {selectedShip, chosenEngines}) => {
    if (selectedShip < 1 || selectedShip > MOST_DEVICE_TYPES) return drop('update_selected', session, `ship ${selectedShip}`);
    apply('update_selected', session, undefined, (data) => {
      data.selectedShip = selectedShip;
      if (chosenEngines.length === ENGINE_TYPES) data.chosenEngines = chosenEngines;
    });
  }, options);
};
