// The customer reminder selection: the overdue open lines of the customer accounts chosen, written into the work
// table TMP_RELANCE of the temporary database (one row per line, or per due date of a line), the recap of the
// accounts to remind and the list of the accounts that cannot be reminded. Everything later on the reminder road
// (detail, letters, e-mail, filing, follow-up notes) works on TMP_RELANCE. Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// Where the customers' details come from: the dossier's third parties, or the firm's dossiers (an account being
// the customer account of a dossier of the firm), falling back on the third parties.
enum TReferenceRelance : uint8_t { rrTiers, rrDossier };
enum TChoixComptesRelance : uint8_t { ccTousComptes, ccBorne, ccListe };

// The choices of the selection window, as typed.
struct TParametresRelance {
  TReferenceRelance Reference = rrTiers;
  TDateTime DateDeb = 0, DateFin = 0;
  // Days before a line is reminded; a text that is not a number counts as 0.
  std::string Delai;
  // "Tous" or a level "1" to "9" ("1" takes the levels up to 1, "9" the levels from 9).
  std::string Niveau = "Tous";
  // "Tous" or a type whose first letter is the third party's TIER_TYPE_REL ("Mail", "Courrier", "Autre").
  std::string TypeRelance = "Tous";
  // The settlement modes asked, among "PLNCETBRV"; empty stands for "Tous".
  std::string Modes;
  TChoixComptesRelance ChoixComptes = ccTousComptes;
  std::string CompteDeb, CompteFin;
  std::vector<std::string> Comptes;
  // The chosen currency's code (empty: no currency filter), its item text for the amount header, and whether the
  // amounts are taken in the entry currency.
  std::string CodeDevise, LibelleDevise;
  bool DeviseEcritures = false;
  bool LettragePartielVisible = false, LettragePartielAvec = false;
  std::string RegroupDeb, RegroupFin;
  // "Ne pas traiter les écritures de situation/inventaire".
  bool SansSituation = false;
  // "Niveau d'implémentation" and its combo ("Automatique" or a level "1" to "9").
  bool NiveauImplementation = false;
  std::string NiveauForce = "Automatique";
  std::string MontantMini = "0";
  // The collaborator filter: when on, only these accounts (the dossiers of the chosen collaborator) are reminded.
  bool FiltreCollaborateur = false;
  std::vector<std::string> ComptesCollaborateur;
};

struct TLigneRecapRelance {
  bool ARelancer = true;
  std::string Niveau, Compte, Intitule;
  Currency Solde;
};

// One row of the error grid: "Compte", "Intitulé", "Motif", and whether the account was looked up in TIERS.
struct TErreurRelance {
  std::string Compte, Intitule, Motif;
  bool DansTiers = false;
};

class TSelectionRelance {
public:
  TParametresRelance Parametres;
  // Redo the selection of the one account CompteRetour only, keeping the other rows and errors.
  bool RetourErreur = false;
  std::string CompteRetour;
  // The wait window's texts, when one is shown.
  std::function<void(const std::string& Titre, const std::string& Texte)> Attente;
  std::function<TDateTime()> Maintenant;

  // Drops and creates TMP_RELANCE with its columns and five indexes.
  static void CreationTableTemporaire();
  // Runs the selection; database errors propagate.
  void VerificationComptes();

  std::vector<std::string> EnTetesRecap() const;
  std::vector<TLigneRecapRelance> Recap;
  std::vector<TErreurRelance> Erreurs;
  // "account;motive", once each.
  std::vector<std::string> SLErreurs;
  // The filter of the errors print over the accounts in error.
  std::string FiltreErreurs;
  std::string CompteEnErreur;
  // The delay actually applied (reset to 0 when too long for the period), and the minimum amount as read.
  int DelaiApplique = 0;
  Currency MontantMinimal;

private:
  struct TRun;
};

}  // namespace kel
