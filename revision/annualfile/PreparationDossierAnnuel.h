// The annual file's preparation: the ticked items of the working copy turned into the ordered list of documents
// the preview prints (label, document: a layout file, a report edition "*Class|parameters", a fetched or copied
// file), the cycles' separator pages, the error lines of the documents that cannot be included, and the follow-up
// computations the list asks for. And the values the preview's dynamic fields take. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "revision/annualfile/SelectionDossierAnnuel.h"

namespace kel {

struct TDocumentDA {
  std::string Libelle, Etat;
  bool operator==(const TDocumentDA&) const = default;
};

struct TParametresPreparationDA {
  std::vector<TLigneSelectionDA> Copie;
  std::string CycleDebut, CycleFin;
  // The model's files, empty when it has none.
  std::string PageDeGarde, Sommaire, Intercalaire, IntercalaireCompl;
  // PAR_DA_FM_SDPBG, PAR_DA_FM_DCF, PAR_DA_FM_CG, PAR_DA_NC_NC; the questionnaire and the dashboard asked.
  bool SautPageBilanGestion = false, DetailClientsFournisseurs = false, CollectifsGeneraux = false, NoteCycleDansNotes = false;
  bool TableauDeBord = false;
  // The anti-money-laundering questionnaire asked, and the states folder its layouts are in.
  bool AntiBlanchiment = false;
  std::string RepertoireEtats;
  // The assistants' prints go with their supporting documents (setting "RJ").
  bool PiecesJustificatives = false;
  // The document store is authorised; its file of a document id, empty when it holds none.
  bool GED = false;
  std::function<std::string(int32_t DaaId)> TrouverDocument;
  // Where outside files are copied.
  std::string RepertoireCopies;
  // The month-end totals of cash-basis VAT printed into a temporary PDF file: its path, empty when there was
  // nothing to print. Run for the cash-basis VAT detail's item; the file is then deleted.
  std::function<std::string()> TotauxEncaissementsTVA;
};

struct TResultatPreparationDA {
  std::vector<TDocumentDA> Documents;
  std::vector<std::string> Erreurs;
  // The files made for the preview (fetched or copied), deleted when the window closes.
  std::vector<std::string> Fichiers;
  // The coherence controls to run before printing, a VAT print, the VAT reconciliation window, financial charges.
  bool ControleCoherence = false, ControleTVA = false, RapprochementTVA = false, FraisFinancier = false;
  // Master sheets are printed (the accounting module then uses the archived balance of N when asked, without
  // asking for archiving).
  bool FeuillesMaitresses = false;
  // A reciprocal dossier missing from the commons: the warning to show, nothing to preview.
  std::string Abandon;
  int NbDocumentsTete = 0;
  // The beneficiary numbers of the questionnaire's beneficiary pages, in their order.
  std::vector<int32_t> Beneficiaires;
  // The groupings the previewed layouts read, to compute into TMP_REGROUP before the preview.
  std::vector<std::string> Regroupements;
};

// "Les cycles sont inversés !" or "Cycle "X" inexistant !"; empty when the range is sound. Champ: 0 "Début", 1 "Fin".
std::string VerifierCyclesDA(const std::string& Debut, const std::string& Fin, int& Champ);
// DN_CODE of the recipient labelled Libelle (and coded Code when given); empty when none.
std::string CodeDestinataireNote(const std::string& Libelle, const std::string& Code = std::string());
TResultatPreparationDA PreparerDossierAnnuel(const TParametresPreparationDA& P, const TFaitsDossierAnnuel& Faits);

// The value of a dynamic field of a previewed layout: Libelles the documents' labels, Courant the current one,
// PremierePage(n) the first page of document n; Mission the selected mission ("Aucune mission": empty).
// Valeur false when the code is not the annual file's own (the dossier's value then applies).
bool ValeurChampDA(const std::string& Code, const std::vector<std::string>& Libelles, int Courant,
                   const std::function<int(int)>& PremierePage, const std::string& Mission, std::string& Valeur);

}  // namespace kel
