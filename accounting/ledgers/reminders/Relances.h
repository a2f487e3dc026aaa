// The texts of the customer reminder letters: the upper and lower texts and the e-mail body written for each
// reminder level (the dossier's LETTRE, else the firm's LETTRE_COMMUN), the statement-layout file of the letter,
// the replacement of the customer's tags, and the balances of the work table TMP_RELANCE that letters and recap
// need. No state of a run besides its two balance lists. Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMasqueDocument;

// The origin of the letter text and layout: none set (the dossier text, else the firm's), the firm's, the dossier's.
enum TRelancesVRE : uint8_t { rvreNon, rvreCommuns, rvreDossier };

class TRelances {
public:
  // The full path of the layout file of the letter: the firm's own statements folder first, else the reports folder.
  std::string SelectionnerFicRelancesVRE(TRelancesVRE Origine) const;
  TRelancesVRE EditerRelancesVRE() const;
  // LET_TXT_HAUT, LET_TXT_BAS, LET_LIB or LET_TXT_MAIL of the letter of that level; empty when not found.
  std::string RecupererTexteRelance(const std::string& Colonne, int Niveau, TRelancesVRE Origine) const;
  // The text with every tag ("[COMPTE]" or the older "#COMPTE" form...) replaced by the customer's data.
  std::string FormatageTexteRelance(const std::string& Texte, const std::string& Compte, TReferenceRelance Reference,
                                    Currency Montant, bool ChoixDevise, const std::string& ItemDevise,
                                    const std::string& Regroupement, const std::string& Libelle) const;
  // "Euros - (E)" gives "E"; an item without "-" gives "".
  static std::string TrouverCodeDevise(const std::string& Item);

  // Balance of all the rows of each account, and (count, balance) of the rows kept and to remind.
  void RemplirKbmTxtRelance();
  void RemplirKbmRelanceLigneSelect();
  const std::map<std::string, Currency>& KbmTxtRelance() const { return FTxtRelance; }
  const std::map<std::string, std::pair<int, Currency>>& KbmRelanceLigneSelect() const { return FLigneSelect; }
  // The balance of the account's rows to remind; 0 when none is.
  static Currency TrouverSoldeReLance(const std::string& Compte);
  // Today's date of the "[DATE]" tag.
  std::function<TDateTime()> Aujourdhui;

private:
  std::map<std::string, Currency> FTxtRelance;
  std::map<std::string, std::pair<int, Currency>> FLigneSelect;
};

// The selection's criteria the document-name mask of a reminder print takes: [CPT_DEB], [CPT_FIN] (the account
// range), [DATE_DEB], [DATE_FIN], [REG_DEB], [REG_FIN] (the grouping range), [MONT_MIN_REL] (the minimum amount).
void ChargerCodeMasqueRelance(TMasqueDocument& Masque, const TParametresRelance& Parametres, Currency MontantMini);

}  // namespace kel
