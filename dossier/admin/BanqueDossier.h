// The rules of one bank account of a dossier (a row of the commons table BANQUE) that "Gestion de banque"
// applies: the IBAN and BIC a complete French identity gives, the checks of "OK" in their order (the label
// unique within the dossier), the SEPA mandate reference generated from the dossier's mask, the caption of
// the first-collection box, and the copy of a new bank into the commons a local replica copies.
//
// The rules work on the window's table (any dataset over BANQUE, positioned on the bank); codes and labels
// reach SQL as quoted literals only. Main thread.
#pragma once

#include <optional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

enum TTypeAppel { taAucun, taAjouterBqe, taModifierBqe };

inline constexpr const char* MessageAucunTypeAppelBanque = "Aucun type d'appel spécifié pour la fiche Gestion Banque !";

// A refused "OK": the warning and the control to focus (the column's name, or the label edit's).
struct TRefusBanqueDossier {
  std::string Message, Controle;
};

class TRegleBanqueDossier {
public:
  // When the row is edited or inserted and bank, branch and account make the 21 characters of a RIB, the
  // row takes the IBAN of the three and their key and the BIC of the bank and branch, over what was typed;
  // true when it did. A part the key refuses leaves the row alone.
  static bool CompleterIBAN(TMemTable& Banque);

  // The checks of "OK" in their order; the first that fails is returned and the row keeps what was typed.
  // Prelevement: the direct-debit box is ticked; LibelleVerrouille: the label comes from the client
  // platform (a duplicate then focuses the issuer code).
  static std::optional<TRefusBanqueDossier> Verifier(const TMemTable& Banque, bool Ajout, bool Prelevement,
                                                      bool LibelleVerrouille = false);

  // Posts the row; a new bank first takes the code above the highest of BANQUE (the key column is a plain
  // integer in the commons).
  static void Enregistrer(TMemTable& Banque);

  // The mask with "[CODEDOSS]", "[CPT]" and "[DATE]" (yyyymmdd) replaced.
  static std::string DevelopperMasqueRUM(const std::string& Masque, const std::string& CodeDossier,
                                         const std::string& CodeCompte, TDateTime Jour);
  // The next mandate reference of the dossier's mask on that day: the expanded mask followed by three digits
  // one above the highest stored in BANQUE of the commons for that prefix. Past 999, EGestion: the counter
  // has three digits and a 1000th mandate would collide with a reference already given.
  static std::string GenererRUM(const std::string& Masque, const std::string& CodeDossier, const std::string& CodeCompte,
                                TDateTime Jour);
  // The RUM generated for the open dossier (its DOS_CODE and CPT_CODE read from DOSSIER of the commons, in the
  // open firm).
  static std::string GenererRUMDossierOuvert(const std::string& Masque, TDateTime Jour);

  // "1er prélèvement SEPA déjà effectué", followed by " (date)" when the first collection has a date.
  static std::string LegendePremierPrelevement(TDateTime DateFirst);
  // BQE_DATE_FRST as the box reads it: 0 when null.
  static TDateTime DatePremierPrelevement(const TMemTable& Banque);

  // The commons a local replica copies: the commons folder less its last 17 characters.
  static std::string FichierCommunsOrigine(const std::string& RepCommun);
  // Appends to BANQUE of that file (opened as DB_COMMUN_ORIGINE) a row holding, as text, every column of the
  // window's row it also has, except BQE_CODE.
  static void CopierDansCommunsOrigine(const TMemTable& Banque, const std::string& RepCommun);
};

}  // namespace kel
