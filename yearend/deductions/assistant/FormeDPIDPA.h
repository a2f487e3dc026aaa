// What the deductions assistant's window decides without windows: the refusal in a revision of N+1, the DEP tab
// and its blocking text, the caption, the lines of the shares tab, the DPI stock values and "Créer extra-cpt..."
// written through the transactional generator, and the cycle note left on hiding. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistantTransactionel;
class TSuiviDPIStock;
class TSuiviDEP;

// The warning of a revision of N+1 (the exercise ends before the revision date), empty otherwise.
std::string RefusRevisionDPIDPA(TDateTime FinExercice, TDateTime DateRevision);

// The DEP tab of an exercise: shown from a closing in 2019 on; its values written for an exercise starting before
// 2026, else the blocking text.
struct TOngletDEP {
  bool Visible = false, Generation = false;
  std::string Blocage;
};
TOngletDEP OngletDEP(TDateTime DebutExercice, TDateTime FinExercice);

// "Déduction pour épargne/suivi DPI au dd/mm/yyyy" for the end of period 0.
std::string TitreDPIDPA(TDateTime FinPeriode0);

// One line of the shares tab; shares whose asset no longer exists are not listed.
struct TLignePartSocialeDPI {
  int32_t DpsCode = 0, IndiceLigne = 0;
  std::string ImNum, ImLib, ImNpci, CptLib;
  TDateTime ImDate = 0;
  Currency Montant;
};
std::vector<TLignePartSocialeDPI> LignesPartsSocialesDPI();
// "Etes-vous sûr de vouloir supprimer l’immobilisation %s %s ?"
std::string QuestionSuppressionPartSociale(const TLignePartSocialeDPI& Ligne);

// The DPI stock values of exercises 0 .. 5 and their allocation lines, then "DPI_NURN5" (left out when the N-5
// DPI is acquired). Without Previsu in a transaction of its own, whose answer it returns.
bool GenererExtraComptableDPIStock(TGenererEcritureAssistantTransactionel& Gen, const TSuiviDPIStock& Stocks,
                                   Currency DPINurn5, bool DPINurn5Suppr, bool Previsu);
// "Créer extra-cpt...": the DEP codes when allowed, the DPI stock values, the shares and DEP add-backs, then the
// preview. False only when the user cancelled.
bool CreerExtraComptableDPIDPA(TGenererEcritureAssistantTransactionel& Gen, bool GenerationDEP, Currency Deduction,
                               const TSuiviDPIStock& Stocks, Currency DPINurn5, bool DPINurn5Suppr, const TSuiviDEP* DEP,
                               int32_t AnneePeriode0);

// The three statements over the DPI stock groupings: their layout file, title and menu entry, in the menu's order.
struct TEtatDPIStock {
  const char *Fichier, *Titre, *Menu;
};
const std::vector<TEtatDPIStock>& EtatsDPIStock();
// The dynamic fields those statements fill: "CAB_NOM" the firm's name, "NOM_DOSSIER" the dossier's name, "MONNAIE"
// the currency word, "DATE_FIN_N" the revision date, "MISSION" nothing; false for any other code.
bool ChampEtatDPIStock(const std::string& Code, std::string& Valeur);

// The document of the assistant, kept as its elements "GED" (the document's id, -1: none) and "GEDD" (in the
// annual file): a link of an id of 0 or more stored, a negative one ignored; the link taken away (no document, out
// of the annual file); the annual-file flag turned over.
void LierDocumentDPIDPA(int32_t DaaId);
void SupprimerLienDocumentDPIDPA();
void InverserDossierAnnuelDPIDPA();

// On hiding a dossier with DPI stocks: the note "Le dossier comporte une DPI/DPA" of the assistant's cycle when the
// cycle has none (true when added).
bool AjouterNoteCycleDPIDPA(bool ComporteDPIStock);

}  // namespace kel
