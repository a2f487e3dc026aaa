// The rules of the dossier record (a row of the commons table DOSSIER) that its window applies: the fixed
// table of VAT regimes, the checks before a row is stored in their order (reference chart, VAT settings, the
// exercise dates against the validated entries and the history of the open dossier, SIREN and NIC, the SEPA
// creditor identifier), the VAT single-taxable-person group, the name shown, the twenty selective codes, the dossiers that take one as their
// reference, the observations' size limit and the "tenue" value of the open dossier's extra-accounting data.
//
// The rules work on the window's table (any dataset over DOSSIER, positioned on the dossier); codes reach SQL
// as quoted literals only. Main thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

struct TEnregRegimeTVA {
  std::string Code, Libelle;
};
// The 15 regimes in the list's order.
const std::vector<TEnregRegimeTVA>& RegimesTVA();
// The row of the list for a code; a code not in the table shows the first row.
int IndexRegimeTVA(const std::string& Code);
// A new dossier starts on "EM".
inline constexpr int IndexRegimeNouveauDossier = 1;

// What the window's controls hold besides the bound row.
struct TSaisieFicheDossier {
  std::string PRCodeRef;             // the reference chart selected in its list
  int IndexRegime = IndexRegimeNouveauDossier;
  std::optional<int> JourEcheanceTVA;  // nothing selected: left alone
  std::string Implantation;
  std::string DebutExercice, FinExercice;  // the date texts as typed
};

// What the checks read of the running program and of the window.
struct TContexteFicheDossier {
  TDateTime DateDebExercice = 0, DateFinExercice = 0;  // the former dates, as last read or stored
  bool LigneDossierOuvert = false;  // the row is the open dossier
  bool FichierComptaExiste = false;  // its D_COMPTA.mdb exists in its folder
  bool TravailCompta = false;       // the running program is the accounting program
  bool DossierOuvert = false;
  std::string CodeCabinetEnCours;
  bool GroupeMasque = false;        // the group box is hidden for the dossier's type
};

// A refused store: the warning, the page to bring forward, the control to focus; RouvrirDates: the exercise
// dates are opened for typing again.
struct TRefusFicheDossier {
  std::string Message, Page, Controle;
  bool RouvrirDates = false;
};

class TRegleFicheDossier {
public:
  // The checks in their order, then the values the store takes (reference chart, VAT regime, due day,
  // location, the dates typed, the firm on insert, CPT_CODE trimmed, no first name for a company, the group
  // type). The first failing check is returned and the row keeps what was typed. EGestion "Le type de dossier
  // n'est pas renseigné !" for an empty reference chart.
  static std::optional<TRefusFicheDossier> PreparerEnregistrement(TMemTable& Dossier, const TSaisieFicheDossier& Saisie,
                                                                  const TContexteFicheDossier& Contexte);
  // The reference chart "CE" chosen in the list (when adding, searching, moving or closing): accepted with no
  // dossier open when the row held it already (PlanEnregistre: PR_CODE as last read); on the open dossier, in the accounting program only and with
  // analytic accounting, its sections "AEP" and "ASC" then made or named; refused otherwise (the page "Fiscal"
  // and the chart list for the analytic refusal).
  static std::optional<TRefusFicheDossier> VerifierPlanCE(const std::string& PlanEnregistre, const std::string& PRCodeRef,
                                                          const TContexteFicheDossier& Contexte);

  // The SEPA creditor identifier's rule: its message, or nothing when it passes (an empty one passes).
  static std::optional<std::string> VerifierICS(const std::string& ICS);

  // DOS_TITRE, DOS_RS and DOS_PRENOM joined by one blank, trimmed.
  static std::string RaisonSociale(const TMemTable& Dossier);

  // The 20 one-character codes of DOS_CODE_SEL (a blank shows as empty), and back: 20 characters, each the
  // first of its code or a blank.
  static std::array<std::string, 20> LireCodesSelectifs(const std::string& CodeSel);
  static std::string EcrireCodesSelectifs(const std::array<std::string, 20>& Codes);

  // Some DOSSIER row takes the dossier as its reference: DOS_CODE_REF its code and DOS_CAB_CODE_REF the open
  // firm, or no DOS_CAB_CODE_REF and CAB_CODE the open firm.
  static bool EstReference(const std::string& CodeDossier, const std::string& CodeCabinetEnCours);
  // Those rows lose their reference at once.
  static void RetirerReference(const std::string& CodeDossier, const std::string& CodeCabinetEnCours);

  // The observations beyond 65000 characters are cut; true when they were (the window says so).
  static inline constexpr size_t LongueurMaxObservations = 65000;
  static bool LimiterObservations(std::string& Texte);
  static inline constexpr const char* MessageObservationsLimite = "Taille limite atteinte pour ce texte!";

  // The VAT single-taxable-person group's type chosen ("N" none, "M" member, "A" the single taxable person):
  // the row (in edit) loses what the new type does not hold; "A" starts as status "2800" and regime "EM".
  // Member or single taxable person first runs the VAT-DGE conflict check: a message for the window, or none.
  static std::optional<std::string> ChoisirTypeAssujettiUnique(TMemTable& Dossier, const std::string& Type, bool DossierOuvert);
  // The conflict check alone: with the open dossier the parent of an integrated tax group (and, when one is
  // open, its PAR_GROUPE_TVA set), its message; with a dossier open, PAR_GROUPE_TVA is cleared and stored.
  static std::optional<std::string> ControlerConflitTVADGE(bool DossierOuvert);
  // Closing a single taxable person: its VAT key must be filled and differ from the dossier's. Bloquant
  // (the key's edit is the window's): an error that keeps the window; otherwise (the platform manages the
  // key) information only, with the invitation to fill it there.
  struct TRefusAssujettiUnique {
    std::string Message;
    bool Bloquant = true;
  };
  static std::optional<TRefusAssujettiUnique> VerifierAssujettiUnique(const TMemTable& Dossier, bool CleModifiable);

  // The country-by-country declaration 2258 ticked or cleared on the open dossier's row. Ticked: the
  // extra-accounting values of period 0 written through the year-end entry generator, "65DPP1" "X" for a
  // parent, "65DPP2" "X" and the parent's identity (a dossier of the firm of type "M"; EGestion "Dossier mère
  // non trouvé" when it is not one) for a subsidiary with a parent code, nothing otherwise. Cleared: no
  // subsidiary of the dossier is declared any more (FILIALE.FIL_2258).
  static void EnregistrerDeclaration2258(const TMemTable& Dossier, bool Coche, const std::string& CodeCabinetEnCours);

  // The open dossier's extra-accounting value "OGBIC00_TENUE" of month 0: "1 - Tenue" or "2 - Surveillée",
  // its row updated when different, added when missing.
  static void EcrireTenue(bool Tenue);
};

}  // namespace kel
