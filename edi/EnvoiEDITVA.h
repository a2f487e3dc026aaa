// The rules of the EDI-TVA window around the generation: the checks made before any file exists, the
// sender reference of the day, the payment amounts, the record of a filing once sent (the return marked sent,
// the log rows). No windows here; main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "edi/GenerationEDITVA.h"
#include "foundation/KELTypes.h"

namespace kel {

// The software identity a filing carries: the publisher and software names, and for each sending mode (a
// company through a partner, a firm through a partner, direct to the tax office) its approval number and
// version.
struct TIdentiteEDITVA {
  struct TMode {
    std::string Agrement, Version;
  };
  std::string Editeur, Logiciel;
  TMode Entreprise, Cabinet, Direct;
  // The mode of a sending: direct, else a company's (firm kind "E") or a firm's through its partner.
  const TMode& Mode(bool Direct, bool Entreprise) const;
};
// The product's own identity (configuration values of the product; the program may change them at start-up).
TIdentiteEDITVA& IdentiteProduitEDITVA();
// The identity of an opening: a partner application's when it names a publisher other than the product's (a
// missing company approval number and version taking the firm's), else the product's.
TIdentiteEDITVA IdentiteOuvertureEDITVA(const TIdentiteEDITVA& Donnee);

// The values the checks read, as the window holds them.
struct TControleEDITVA {
  bool ModePartenaire = true;
  bool OGACochee = false, OGAActive = false, DossierAvecOGA = false, DGICochee = true;
  std::string CodeRegime, RefFiscale, PartenaireLibelle, DateRedressement, CheminCreation, Siret, RefEmet;
  bool Perimetre = false;
  int32_t Assujetti = 0;
  bool Interactif = true;
  // Stored returns of the declared month (not read for a perimeter declaration).
  int32_t NbRetours = 1;
  Currency Montant1, Montant2, Montant3, APayer;
  int32_t Banque1 = 0;
  // A first sending of the same return was already logged, with this amount paid (a warning only).
  bool DejaTeleregle = false;
  Currency MontantTeleregle;
};

// Whether the log holds a first sending of the firm and dossier for the return whose files start with
// DebutNom (the dossier's file prefix and the declared month without "/") and end with Suffixe then ".TVA";
// Montant receives the amount it paid.
bool EnvoiEDITVADejaTeleregle(const std::string& Cabinet, const std::string& Dossier, const std::string& DebutNom,
                              const std::string& Suffixe, Currency& Montant);

// The checks in order; the first that fails gives its message through Message (and false). Confirmer asks
// the yes/no question of a total that differs from the amount due (false: stop). A missing return of the month
// gives its message and false, the amounts still being checked.
bool ControlerEDITVA(const TControleEDITVA& Valeurs, const std::function<void(const std::string&)>& Message,
                     const std::function<bool(const std::string&)>& Confirmer);

// The form year of the VAT layouts a generation reads (the zone table's rows, the layout pages' calculated
// fields): the year of the newest statements folder holding the layout "3310CA31" (MillesimeEtats), at most the
// return's year AnneeGen.
int32_t MillesimeLiasseTVA(int32_t AnneeGen);

// "Y" + day of the year ("%.3d") + the daily number ("%.3d": NumeroJour + 1 when DateCompteur is today, else 1).
std::string ReferenceEmetteurEDITVA(TDateTime Aujourdhui, TDateTime DateCompteur, int32_t NumeroJour);

// The return of the month marked sent (not for a perimeter declaration), then the log rows prepared by the
// generation (tax office, approved body, refund): the GET_CODE of the tax office row, 0 when not prepared.
int32_t EnregistrerEnvoiEDITVA(TGenerationEDITVA& Generation);

// One payment account of a sending: its bank (0 for none), the bank's label and the amount.
struct TCompteEDITVA {
  int32_t Banque = 0;
  std::string Libelle;
  Currency Montant;
};

// The payment of a sent return into the VAT follow-up row of the firm, dossier, year and month
// (MODULE_DECLARATIF_TVA): the generation number, the banks used ("code§label", ";" between accounts) and
// the amounts (the first, then ";" and those of the other accounts with a bank). No row: nothing written,
// false.
bool MemoriserPaiementModuleTVA(const std::string& Cabinet, const std::string& Dossier, int32_t Annee, int32_t Mois,
                                int32_t CodeGenEDI, const std::vector<TCompteEDITVA>& Comptes);

// The client's mail of a sent return: the firm's "RETV" template when the firm has exactly one with both
// its subject and text, its fields replaced; else the built-in text.
struct TMailClientEDITVA {
  std::string Periode, NomCabinet, DateEchange, HeureEchange, RaisonSociale, CodeDossier, Siren, CodeQuib;
  bool DossierTrouve = true;
  // The payment accounts as shown (label and amount text); Inclus false for a second or third account whose
  // box is unticked.
  struct TCompte {
    std::string Libelle, Montant;
    bool Inclus = true;
  };
  std::vector<TCompte> Comptes;
};
// Subject and text; ModeleObjet and ModeleTexte: the template (empty: none).
void ComposerMailClientEDITVA(const TMailClientEDITVA& Valeurs, const std::string& ModeleObjet,
                              const std::string& ModeleTexte, std::string& Objet, std::string& Texte);
// The firm's one "RETV" template of the commons (LETTRE_MAIL); false when there is none, several, or one
// without subject or text.
// The firm's mail template of a function (its subject and text): false without the table, without exactly one row
// or with an empty subject or text (the built-in text then serves).
bool ModeleMailFonction(const std::string& Fonction, const std::string& Cabinet, std::string& Objet, std::string& Texte);
bool ModeleMailRETV(const std::string& Cabinet, std::string& Objet, std::string& Texte);

// The label of a bank of the commons; empty when unknown.
std::string LibelleBanque(int32_t Code);

// The exercises an instalment's attachment period is chosen from, and the dossier's settings it depends on.
struct TExercicesRattachement {
  // Index 0 is exercise N, 1 to 9 the earlier ones (0: no exercise).
  TDateTime Debut[10] = {}, Fin[10] = {};
  TDateTime DebutSuivant = 0, FinSuivant = 0;
  // The VAT is declared on the exercise (an annual return aligned on it).
  bool CadreSurExercice = false;
  std::string Regime;
  char Imposition = ' ';
};
// The dossier's exercises and settings.
TExercicesRattachement ExercicesRattachementDossier(const std::string& Regime);

// The period an instalment of the simplified regime is attached to, for the first day of its declared month.
// Debut and Fin stay 0 when no period holds the month.
void PeriodeRattachement(const TExercicesRattachement& Exercices, TDateTime PremierJour, TDateTime& Debut,
                         TDateTime& Fin);

}  // namespace kel
