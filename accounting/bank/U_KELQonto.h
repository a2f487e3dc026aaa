// The bank web services the main bank-statement window drives: the Sycomore collection service, which drops
// CFONB files into the firm's reception folder (TRecupererAvecSycomore), and the Qonto movements handed over as
// JSON by the client component or, in company-access mode, by the web platform (TRecupQonto). Without the
// client component no link is made and nothing is fetched; failures are traced and never raise out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TQonto;

// The bank code, branch code and account number of a French IBAN: blanks removed, upper case, "FR" and at
// least 27 characters, else EGestion with the reason.
struct TIdentiteIBAN {
  std::string Banque, Guichet, Compte;
};
TIdentiteIBAN DecomposerIBAN(const std::string& IBAN);

// One movement of the Qonto table.
struct TMouvementQonto {
  int32_t CODE = 0;
  std::string DATE;  // "dd/mm/yyyy", universal time
  Currency DEBIT, CREDIT;
  std::string LIBELLE, LIBELLE_CPLT, BQBAN, BQGUI, BQCPT;
  Currency SOLDE_FIN, SOLDE_DEBUT;
};

// The movements of a JSON text (an object of accounts named by their IBAN, each an array of movements),
// appended to Table. EGestion for a text that is no such object, a refused IBAN or a missing member.
void ConvertirMouvementsQonto(const std::string& Json, std::vector<TMouvementQonto>& Table);

class TRecupQonto {
public:
  TRecupQonto();
  ~TRecupQonto();
  bool DossierQontoActiver();
  bool MouvementBancairePresent(const std::string& DateDebut, const std::string& DateFin);
  // The table with the period's movements appended (it keeps the rows of earlier calls); nothing on failure.
  const std::vector<TMouvementQonto>* RecupererMouvements(const std::string& DateDeDebut, const std::string& DateDeFin);

private:
  bool Connecter();
  std::unique_ptr<TQonto> FRecupQonto;
  std::vector<TMouvementQonto> FTransactions;
};

class TRecupererAvecSycomore {
public:
  TRecupererAvecSycomore();
  ~TRecupererAvecSycomore();
  // Fetches the statements into the firm's reception folder (every step traced; boxes by the two flags).
  void Executer();
  // The open firm's settings are complete.
  static bool TesterIdentifiants();
  bool AvecDlgInfo = true, AvecDlgErreur = true;
  const std::string& MsgErreur() const { return FMsgErreur; }
  // The reception folder of the statement files (CAB_ENVOIMAIL_RECEP_RELEVE, else CAB_ENVOIMAIL_RECEP).
  static std::string RepertoireReception();

private:
  void Recuperer();
  std::string FMsgErreur;
};

}  // namespace kel
