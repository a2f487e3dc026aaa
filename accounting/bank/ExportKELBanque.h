// The transfer of allocated bank statements into entries of the open dossier (TExportKELBanque): every
// statement checked first and the refusals listed, then each accepted statement's lines grouped into entries
// (by line group or by day, after the journal's mode), each closed by its counterpart lines on the bank
// account; posted by the entry generator, written to an interchange file "IN" by it, or written as a ";" text
// file (CP1252, CR LF). A transferred statement is marked (KEL_TRANSFERT, its memo emptied).
//
// Guarantees: a statement's entries are posted in one store transaction and the statement is marked only once they
// are kept, so that a failure mid-statement leaves neither entries nor mark behind and the next run posts it
// whole; values read from the store reach SQL as parameters or quoted literals.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "vat/common/TypesTVA.h"

namespace kel {

enum TFormatExportKELBanque { feEcriture, feIN, feCSV };
enum TTransfertContrepartie { tcLot, tcJour, tcFinReleve, tcFinMois };

class TGenererEcriture;

// The VAT windows a transfer into entries opens, which live among the windows: filled by the program's window
// start-up. RepartirReglement: the distribution of a stored settlement line (LeCode) over VAT codes, the work
// table made anew, stored without a question when ValiderAuto. VisualiserTVA: the VAT rows of an entry just
// posted. Without them a transfer distributes nothing.
struct TFenetresTVATransfert {
  std::function<bool(int32_t LeCode, TTypeTVAEncaissDecaiss Type, bool ValiderAuto)> RepartirReglement;
  std::function<void(int32_t EcrCode, const std::string& JnlCode)> VisualiserTVA;
};
void DefinirFenetresTVATransfert(TFenetresTVATransfert Fenetres);
const TFenetresTVATransfert& FenetresTVATransfert();

// Files a basket document (DocID) in the document store under a classification (ArbogedID) with its name and
// date; the stored document's number, 0 or less when nothing was filed. The dossier's own deposit (the web
// platform in company access, else the client component) unless a caller gives another.
class IDepotDocumentsReleve {
public:
  virtual ~IDepotDocumentsReleve() = default;
  virtual int32_t TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, const std::string& Nom, TDateTime DateDoc) = 0;
};

class TExportKELBanque {
public:
  TExportKELBanque();
  ~TExportKELBanque();
  TExportKELBanque(const TExportKELBanque&) = delete;
  TExportKELBanque& operator=(const TExportKELBanque&) = delete;

  TFormatExportKELBanque FormatExp = feEcriture;
  std::vector<int32_t> ListeRB;         // the statements (KEL_CODE) to transfer, in order
  std::vector<int32_t> ListeRBReplica;  // replica commons: the same statements' codes in the commons of origin
  std::string Fichier;                  // output of the IN and CSV kinds
  std::string CptAtt;                   // the account of lines that have none
  bool Silencieux = false;
  bool AppliquerLettrage = false;
  IDepotDocumentsReleve* DepotDocuments = nullptr;  // null: the dossier's deposit, made at the first document

  // Checks every statement; the refused ones in ListeRBAnnul, the reasons in the error list. Whether the
  // transfer goes on (silent: always; else the answer of the list).
  bool Verifier();
  // Verifier, then the transfer of every accepted statement; Verifier's answer.
  bool Executer();
  // Executer behind the wait window, which shows its checking and transfer steps; Executer's answer.
  bool ExecuterDansAttente();
  TAttente Attente{"AttenteTransfert"};
  const std::vector<int32_t>& ListeRBAnnul() const { return FListeRBAnnul; }
  TFormIntErreurs& Erreurs() { return FErreurs; }

  // The counterpart label: the journal's JNL_LIB_CONTR with its tokens "[JOUR]", "[MOIS]", "[ANNEE]" replaced,
  // or Libelle when that is blank.
  std::string LibelleContrepartie(const std::string& Libelle, int32_t Jour, int32_t Annee, int32_t Mois) const;
  std::string sJnlCode;

private:
  struct TEtat;
  void TransfererReleve(int32_t Code);
  // The entry's document link for a line's reference: a basket document filed in the store becomes "GED;" and
  // its number (every line that named it is rewritten at the end of the statement), a stored one is kept.
  std::string LienDocument(TEtat& E, const std::string& Ged, TDateTime Date, const std::string& Nom);
  std::unique_ptr<IDepotDocumentsReleve> FDepotDossier;
  int32_t ArboGEDCSAI = -1;
  void GenererContrepartie(TEtat& E, const std::string& Piece);
  void EcrireCSV(const std::string& Ligne);
  // The lines of the entry just validated, lettered against the account's open items when it is letterable.
  void LettrerEcriture();
  // The VAT distribution of the movement line just added, when its account takes one.
  void RepartirTVALigne(TEtat& E, const std::string& Compte);

  std::string sCptCodeBq;
  std::string sJnlDevise = "E";  // "E", or the journal's currency in a multi-currency dossier
  TTransfertContrepartie TransfertContrepartie = tcLot;
  std::vector<int32_t> FListeRBAnnul;
  bool FResultatAttente = false;
  TFormIntErreurs FErreurs;
  TGenererEcriture* GenererEcr = nullptr;
  std::string FSortieCSV;
  // The movement lines of the open entry that lettering will look at, in the order they were added.
  struct TLigneALettrer {
    std::string Compte, Piece;
    TDateTime Date = 0;
    Currency Debit, Credit;
    int32_t LeCodeVentile = 0;  // LE_CODE matched at allocation
    size_t Rang = 0;            // rank of the line in its entry
  };
  std::vector<TLigneALettrer> FALettrer;
  size_t FRang = 0;
};

}  // namespace kel
