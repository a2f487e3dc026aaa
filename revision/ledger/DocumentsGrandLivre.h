// The documents of the revision ledger's lines without windows: what the document button is given for the
// current line (filing node, journal type, document, exercise, search criteria), the links written on the
// selected lines, and the invoice viewer of the suite's scanning program TORVIK behind an interface. Main
// thread, dossier open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "platformlink/U_DemandeGED.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

// The code a line's document link is written on: the entry for a piece journal ("P"), else the line.
int32_t CodeLienDocument(const std::string& JnlType, int32_t EcrCode, int32_t LeCode);

// The document reference of a line: LE_GED when not empty, else ECR_GED.
std::string ReferenceDocument(const std::string& LeGed, const std::string& EcrGed);

// The filing node of a journal (JOURNAL.ARBOGED_ID, -1 for none, and ARBOGED_CH); false without a node.
bool NoeudGEDJournal(const std::string& JnlCode, int32_t& ArbogedID, std::string& ArbogedCh);

// What the document button takes before its menu shows.
struct TPreparationGED {
  std::string FctCode = "CREV";
  int32_t ArbogedID = -1;
  std::string ArbogedCh;
  char JnlType = '\0';  // 'B', 'P' or none
  int32_t DaaId = -1;
  bool LierActif = false;
  // The open and delete entries offered (one line at most chosen).
  bool OuvrirEtSupprimer = false;
  TExerciceGED Exercice = tegN;
  std::string Criteres;
};
// For the N grid's current line (none: an empty grid) with Selectionnees lines selected; a line dated after
// FinExercice files on N+1. The filing node is the line's journal's: with one, no function code.
TPreparationGED PreparationGEDLigneN(const TLigneGLN* Ligne, size_t Selectionnees, TDateTime FinExercice);
// For the earlier grid's current line: IndiceExercice is the earlier exercise i the line belongs to (1 for N-1);
// the filing node is still that of the journal of the N grid's current line (JournalLigneN, empty for none).
TPreparationGED PreparationGEDLigneNM1(const TLigneGLNM1* Ligne, int32_t IndiceExercice, const std::string& JournalLigneN);
// The earlier exercise a line of the earlier grid files on: the chosen item's rank among the earlier
// exercises, or for "Tous les ex. ant." and "Comparatif N/N-x" the exercise holding the line's date.
int32_t IndiceExerciceGEDNM1(const TGrandLivreRevision& Donnees, const TLigneGLNM1& Ligne);

// Document DaaId linked to each line (its entry for a piece journal, else the line); -1 removes both the entry's
// and the line's links. Current exercise lines, or history lines.
void AffecterDocumentLignesN(const std::vector<TLigneGLN>& Lignes, int32_t DaaId);
void AffecterDocumentLignesNM1(const std::vector<TLigneGLNM1>& Lignes, int32_t DaaId);

// The link a line opens: the entry's address when it has one, else the line's.
std::string AdresseLiee(const std::string& EcrUrl, const std::string& LeUrl);

// The accounts that have at least one document.
std::vector<std::string> ComptesAvecDocuments();
// The hint of the account's document picture: its annual documents of exercise N, then its permanent ones.
std::string BulleDocumentsCompte(const std::string& Compte);

// The invoice viewer of TORVIK. The program has no build for this system: unless one is installed, the viewer
// answers with an error.
class IVisionneuseTORVIK {
public:
  virtual ~IVisionneuseTORVIK() = default;
  // Shows the document Reference of the dossier Dossier; the error number (0 when shown) and its message.
  virtual int32_t VisualiserDocument(const std::string& Reference, const std::string& Dossier, std::string& Message) = 0;
};
// The viewer in force; null restores the one that answers that TORVIK is missing.
void DefinirVisionneuseTORVIK(std::shared_ptr<IVisionneuseTORVIK> Visionneuse);
IVisionneuseTORVIK& VisionneuseTORVIK();
// The dossier as TORVIK knows it: its code when the firm works with the client-database component and unique
// dossier codes, else the dossier's folder name.
std::string DossierTORVIK();
// The invoice of the entry's reference (a TORVIK reference, its 8-character prefix dropped) shown; the warning
// to show ("<message> <number>") when TORVIK refused, empty otherwise.
std::string VisualiserFactureTORVIK(const std::string& EcrGed);

}  // namespace kel
