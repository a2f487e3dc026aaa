// The reminder letters printed through statement-layout documents: the rows to remind laid out on pages of the
// first-page layout (15 lines) and of the continuation layout (51 lines), each row told its place ("P2#07"), the
// list of documents the preview prints, and the values of the layouts' dynamic fields. Main thread; no Qt here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/Relances.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "foundation/KELTypes.h"

namespace kel {

class IGEDRelance;

struct TDocumentRelanceVRE {
  // "C0001 | Page2"; Etat is the layout's path bound to the one-row table TMP_REL_VRE.
  std::string Nom, Etat;
};

// The name and address lines of a customer, from the firm's dossiers or the dossier's third parties.
struct TCoordonneesRelance {
  bool Trouve = false;
  std::string Nom;
  std::vector<std::string> Adresse;
};
TCoordonneesRelance CoordonneesRelance(const std::string& Compte, TReferenceRelance Reference);

class TImpressionRelanceVRE {
public:
  static constexpr int LignesPremierePage = 15, LignesPageSuite = 51;

  // The rows printed, over TMP_RELANCE (the ticked rows of the ticked accounts by default).
  std::string Filtre;
  TReferenceRelance Reference = rrTiers;
  // The recap's "Date " box, the dossier's due-date management, the currency written after the balances.
  bool DateDuJour = true, GestionEcheances = true;
  std::string Monnaie = "€";
  std::function<TDateTime()> Aujourdhui;
  // Where the letter texts come from, the currency choice of the selection window (for the texts' tags), and
  // the annotation typed for an account.
  TRelancesVRE Origine = rvreNon;
  bool ChoixDevise = false;
  std::string ItemDevise;
  std::function<std::string(const std::string& Compte)> Annotation;
  // The PDF documents linked to an account's entries (ECR_GED, else LE_GED) appended after its letter, fetched
  // from Ged when it connects; each document once in a print.
  bool DocumentGED = false;
  IGEDRelance* Ged = nullptr;

  TImpressionRelanceVRE();
  // The continuation layout of a first-page one: every "_P1" becomes "_P2".
  static std::string FichierSuite(const std::string& FichierP1);
  // The warning of each layout file that does not exist; none when both do.
  static std::vector<std::string> ControlerFichiers(const std::string& FichierP1);
  static std::string NomDocument(const std::string& Compte, int Page);
  // Splits a document name into its account and page; false when it is not one of ours.
  static bool LireNomDocument(const std::string& Nom, std::string& Compte, int& Page);

  // Rebuilds TMP_REL_VRE, writes IDX_VRE of every printed row, and gives the documents in print order.
  std::vector<TDocumentRelanceVRE> Paginer(const std::string& FichierP1);
  // The last account of the last Paginer had linked documents appended.
  bool CompteAvecDocLie() const { return FCompteAvecDocLie; }
  // The value of a dynamic field of the document Document; false for a code the layout keeps as it is.
  // EGestion "Compte "%s" non trouvé !" for an account that has no third party.
  bool EvaluerDyna(const std::string& Document, const std::string& Code, std::string& Valeur) const;
  // The rich text of a letter's comment zone: the upper text; then, only when there is a lower text, 23 line
  // breaks, the annotation followed by two breaks when there is one, and the lower text. Plain texts count
  // as one paragraph a line.
  static std::string TexteCommentaire(const std::string& Haut, const std::string& Bas, const std::string& Annotation);
  // The comment file's name of the account's letter: the layout's name without its extension, "_", the
  // account, ".cmt".
  static std::string NomCommentaire(const std::string& FichierEtat, const std::string& Compte);
  // Writes (over any earlier one) the comment file of the first page of the account's letter in Repertoire,
  // its texts those of the account's level with its tags replaced; gives the file's name.
  // EGestion "Compte "%s" non trouvé !" when the account has no row.
  std::string EcrireCommentaire(const std::string& FichierEtat, const std::string& Compte, const std::string& Repertoire) const;
  // More pages of the letter follow page Page of the account.
  bool PagesSuivantes(const std::string& Compte, int Page) const;

  TRelances& Relances() { return FRelances; }

private:
  TRelances FRelances;
  bool FCompteAvecDocLie = false;
};

}  // namespace kel
