// The automatic lettering strategies and the unlettering of whole accounts, built on the lettering engine
// (accounting/Lettrage.h). A run visits the selected accounts one by one: Lettrage for the first account
// prepares the groups of every selected account and writes those of the first, LettrageContinu writes the
// groups of each later account. A line is placed in one group at most during a run. Lines of simulation
// entries (reference beginning "SIMU_") are never grouped. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"

namespace kel {

// A line falls under VAT on receipts or payments: VAT type "E", and a customer account (or customer advance
// account 4191...) while customer receipts carry VAT, or a supplier account (or 4091...) while supplier
// payments do. Monnaie, IntraComm and CompteRef are not consulted.
bool SoumisTVAEncaissement(const std::string& Monnaie, const std::string& CptCode, const std::string& TypeTVA,
                           bool IntraComm, const std::string& CompteRef);

// What the strategies share: the lines already placed in a group during the run, and the side-table rows.
class TLettrageStrategie : public TLettrage {
public:
  using TLettrage::TLettrage;

protected:
  // The side table is emptied when a run starts (at its first account).
  void DebutRun();
  // A side-table row for a line read, when the side table is in use and the line qualifies.
  void NoterLigneTVA(int32_t LeCode, const std::string& Compte, int32_t Nature, const std::string& Libelle,
                     Currency Debit, Currency Credit, const std::string& Monnaie, const std::string& TypeTVA,
                     bool IntraComm, const std::string& CompteRef);
  // The common filter of the lines the strategies read.
  static std::string FiltreSimulation();
  std::set<int32_t> FPlacees;
};

// Unlettering of the selected accounts, entirely or only the groups holding a line of the period DateDeb to
// DateFin, with their payment marks cleared (the settling entry LE_VAL_ECR, the due date's ECH_VAL_ECR) on the
// lines whose group holds no line of exercise N+1.
class TDelettrage : public TLettrage {
public:
  TDelettrage(std::string Compte, Currency SeuilTolerance, int32_t CodeContrep, TDateTime DateFinLettrage);
  TDelettrage(const TFourchettes& FourCompte, Currency SeuilTolerance, int32_t CodeContrep, TDateTime DateFinLettrage);
  TDelettrage(const std::vector<std::string>* ListeComptes, const TFourchettes& FourCompte, Currency SeuilTolerance,
              int32_t CodeContrep, TDateTime DateFinLettrage);

  TDateTime DateDeb() const { return FDateDeb; }
  void SetDateDeb(TDateTime Valeur) { FDateDeb = Valeur; }

  // Clears the payment marks of the lettered lines of CptCode (of Groupe's codes, ";" separated, when not
  // empty) whose group holds no N+1 line; the lettering itself is kept. Alone (manual use) it reads the lines;
  // during a run it takes those collected by Lettrage.
  void DevalidationReglement(const std::string& Groupe);
  void Lettrage() override;
  void LettrageContinu() override;

private:
  struct TLigneADelettrer {
    int32_t CodeLigne = 0;
    int32_t ValEcr = 0;
  };
  void Initialiser(TDateTime DateFinLettrage);
  bool Periode() const { return FDateDeb != 0 && FDateFin != 0; }

  TDateTime FDateDeb = 0;
  std::set<int32_t> ListeLE_Echeance;
  bool DevalidationIsolee = true;
  std::map<std::string, std::vector<TLigneADelettrer>> FLignes;
};

// By piece: the unlettered lines of an account sharing a piece number, with a partial group on that piece.
// With GestionFacture, a second pass by invoice number (purchase and sales lines) or piece (other lines).
class TLettragePiece : public TLettrageStrategie {
public:
  using TLettrageStrategie::TLettrageStrategie;
  bool LetPartiel() const { return FLetPartiel; }
  void SetLetPartiel(bool Valeur) { FLetPartiel = Valeur; }
  bool GestionFacture() const { return FGestionFacture; }
  void SetGestionFacture(bool Valeur) { FGestionFacture = Valeur; }
  void Lettrage() override;

private:
  struct TLigne {
    std::string Compte;
    std::string Cle;  // piece, or piece/invoice of the second pass
    int32_t LeCode = 0;
    Currency Debit, Credit;
    std::string Let;
    TDateTime Date = 0;
  };
  void PassePiece(const std::string& Condition);
  void SecondePasse();
  // Groups consecutive lines of the same account and key and decides each group.
  void Grouper(const std::vector<TLigne>& Lignes);
  bool FLetPartiel = false;
  bool FGestionFacture = false;
};

// By zero balance: in date order, each run of lines whose running balance comes back within the tolerance.
class TLettrageSolde0 : public TLettrageStrategie {
public:
  using TLettrageStrategie::TLettrageStrategie;
  void Lettrage() override;
};

// By pairs: each line with the oldest waiting line that cancels it within the tolerance.
class TLettrageSomme : public TLettrageStrategie {
public:
  using TLettrageStrategie::TLettrageStrategie;
  void Lettrage() override;
};

// By combinations of Borne1 to Borne2 lines (both at least 2) cancelling within the tolerance.
class TLettrageCombinatoire : public TLettrageStrategie {
public:
  using TLettrageStrategie::TLettrageStrategie;
  int32_t Borne1() const { return FBorne1; }
  void SetBorne1(int32_t Valeur) { FBorne1 = Valeur; }
  int32_t Borne2() const { return FBorne2; }
  void SetBorne2(int32_t Valeur) { FBorne2 = Valeur; }
  // EGestion "La borne inférieure doit être supérieure ou égale à deux !" before anything is read or written.
  void Lettrage() override;
  void LettrageContinu() override;

private:
  struct TCandidat {
    int32_t LeCode = 0;
    Currency Montant;
    TDateTime Date = 0;
  };
  bool Chercher(std::vector<TCandidat>& Candidats, int32_t k);
  int32_t FBorne1 = 0;
  int32_t FBorne2 = 0;
  std::map<std::string, std::vector<TCandidat>> FCandidats;
};

// ---- VAT-on-receipts splits of a run --------------------------------------------------------------------

// One settlement line to split for VAT on receipts (Encaissement) or payments, over the invoice lines it was
// lettered with. Rang: the row's place in the side table, from 1 (the wait window's position).
struct TRepartitionTVAEncDec {
  int32_t LeCode = 0;
  std::vector<std::string> Factures;
  bool Encaissement = false;
  bool MultiReglt = false;
  int Rang = 0;
};
// The splits to make from a side table: the rows that name invoices, whose line has no split stored yet
// (LIGNE_TVA_ENCAISSEMENT, LIGNE_TVA_DECAISSEMENT), in the table's order.
std::vector<TRepartitionTVAEncDec> RepartitionsAFaire(const TTableTVAEncDec& Table);

// The VAT distribution that stores a split (its window lives with the VAT on receipts); none while that
// window is not part of the program. A generation calls DebutLettrage, Repartir for each split, reads the
// accounts met without a VAT code, and ends with FinLettrage, also after an error.
class IRepartitionTVAEncDec {
public:
  virtual ~IRepartitionTVAEncDec() = default;
  // The distribution works from lettering: its work table made anew.
  virtual void DebutLettrage() = 0;
  virtual void Repartir(const TRepartitionTVAEncDec& Repartition) = 0;
  // The accounts whose settlements could not be split for lack of a VAT code, since DebutLettrage.
  virtual std::vector<std::string> ComptesSansCodeTVA() const = 0;
  // Leaves the lettering mode: the forced close cleared, the accounts without a VAT code forgotten.
  virtual void FinLettrage() = 0;
};
void DefinirRepartitionTVAEncDec(std::shared_ptr<IRepartitionTVAEncDec> Repartition);
std::shared_ptr<IRepartitionTVAEncDec> RepartitionTVAEncDec();

// Runs the lettering of many accounts (Action) in one transaction block of the chart's base; the block is ended
// and the chart's table refreshed whether the action ends or fails (the failure then goes on to the caller).
void LettrerEnUnBloc(const std::function<void()>& Action);

}  // namespace kel
