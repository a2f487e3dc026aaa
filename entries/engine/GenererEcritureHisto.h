// The history-entry generator: writes the entries of closed exercises (the years before N) into
// HISTO_ECRITURE, HISTO_LIGNE_ECRITURE and HISTO_ANALYTIQUE through the entry-generation interface. Every
// header and line is written when it is added; there is no control (date, balance, account), no balance
// movement, no due date and no payment approval. Side records (links, notes, document links, stamps) are
// queued as in the direct generator and written by its Valider... operations.
//
// The history tables are opened on first use and freed with the generator. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entries/engine/GenererEcriture.h"

namespace kel {

class TKELTable;
class TMemTable;
class TSortieRangee;

// The amounts of a history line as both history generators store them: debit and credit rounded to the
// dossier's decimals, the rate (1.0 when the entry is in the dossier's currency, else the one given) and the
// pivot amounts converted at that rate on the line's date (year and month of the entry, the day brought down
// to the month's length). EGestion "Date incorrecte (...) !" for a foreign-currency line of an impossible month.
struct TMontantsLigneHisto {
  Currency Debit, Credit, DebitPivot, CreditPivot;
  double Taux = 1.0;
};
TMontantsLigneHisto MontantsLigneHisto(char MonnaieEcriture, int32_t Annee, int32_t Mois, int32_t Jour, double Taux,
                                       Currency Debit, Currency Credit);
// One amount of a history line in the dossier's currency: itself in that currency, else converted at the
// line's rate and date (a zero amount stays zero).
Currency PivotLigneHisto(char MonnaieEcriture, int32_t Annee, int32_t Mois, int32_t Jour, double Taux,
                         Currency Montant);

// The columns both history generators give a history header row being added (HE_CODE aside).
void RenseignerEnteteHisto(TMemTable& Table, int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                           const std::string& EcrRef, const std::string& EcrGed, TStatutEcriture EcrStatut,
                           int32_t EcrTypFacture);
// The values of a new line that a history line keeps (the others are the entry's or not kept). It only refers
// to the caller's values: it lives no longer than the call that fills it.
struct TLigneHisto {
  uint8_t Jour;
  const std::string& Piece;
  const std::string& Facture;
  const std::string& Lib;
  const std::string& Let;
  bool LetP1;
  TDateTime Rapp;
  const std::string& CptCode;
  const std::string& TvaCode;
  Currency Qte;
  const std::string& UnCode;
  const std::string& Ged;
  TDateTime DateTva;
  bool LetPartiel;
  const std::string& ChampLibre1;
  const std::string& ChampLibre2;
  Currency Qte2;
  const std::string& UnCode2;
  TDateTime DateLet;
};

// The columns both history generators give a history line row being added (HLE_CODE aside): its entry, its
// order, the values kept of the line and its amounts.
void RenseignerLigneHisto(TMemTable& Table, int32_t HeCode, int32_t Ordre, const TLigneHisto& Ligne,
                          const TMontantsLigneHisto& Montants);

// The same, each value going where Sortie sends it (a row given by field position, for one).
void RenseignerEnteteHisto(TMemTable& Table, const TSortieRangee& Sortie, int32_t EcrAnnee, uint8_t EcrMois,
                           char EcrMon, const std::string& JnlCode, const std::string& EcrRef,
                           const std::string& EcrGed, TStatutEcriture EcrStatut, int32_t EcrTypFacture);
void RenseignerLigneHisto(TMemTable& Table, const TSortieRangee& Sortie, int32_t HeCode, int32_t Ordre,
                          const TLigneHisto& Ligne, const TMontantsLigneHisto& Montants);

// What a history generator adds to the entry-generation interface. A history generator answers both
// interfaces (one object): the importers drive the entry through IGenererEcriture and read the line they
// attach analytic splits to through this one.
class IGenererEcritureHisto {
public:
  virtual ~IGenererEcritureHisto() = default;
  // HLE_CODE of the last history line written.
  virtual int32_t GetDerHleCode() const = 0;
  // Whether the history line table keeps its indexes while rows are added; switching it back on rebuilds
  // them at once.
  virtual bool GetEnableIndexesTableHLE() const = 0;
  virtual void SetEnableIndexesTableHLE(bool Valeur) = 0;
};

// What both history generators do alike over the generator they extend (the direct one, the synchronised one):
// a new line's amounts and the running balance, the counters an entry starts with, and no due dates and no
// approvals. Each keeps its own store: EcrireLigneHisto writes the line where it goes.
template <class TGenerateur>
class TGenererEcritureHistoCommun : public TGenerateur, public IGenererEcritureHisto {
public:
  using TGenerateur::TGenerateur;

  // Debits minus credits of the lines of the history entry being written, in its currency.
  Currency GetSolde() const override { return FSolde; }
  // Writes one history line of the current entry, its pivot amounts converted when the entry's currency is
  // not the dossier's; always eeOk. Folio, payment entry, banks, settlement, transfer account, note, e-invoice
  // data and analytic origin are not kept.
  TErreurEcriture AjouterLigne(uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                               const std::string& LeLib, const std::string& LeLet, bool LeLetP1, TDateTime LeRapp,
                               TDateTime /*LeAnc*/, Currency LeDebOrg, Currency LeCreOrg, const std::string& CptCode,
                               int32_t /*LeFolio*/, int32_t /*LeValEcr*/, int32_t /*LeBqeDossier*/,
                               int32_t /*LeBqeTiers*/, char /*LeRegl*/, const std::string& TvaCode, Currency LeQte,
                               const std::string& UnCode, const std::string& /*LeCptTrf*/, const std::string& LeGed,
                               double LeTaux, TDateTime LeDateTva, const std::string& /*LeNote*/, bool LeLetPartiel,
                               const std::string& LeChampLibre1, const std::string& LeChampLibre2, Currency LeQte2,
                               const std::string& UnCode2, TDateTime LeDateLet, const std::string& /*LeInfosEic*/,
                               int32_t /*OrigineAnaLECode*/) final {
    const TEcriture& e = EcritureHisto();
    const TMontantsLigneHisto m = MontantsLigneHisto(e.ECR_MON, e.ECR_ANNEE, e.ECR_MOIS, LeJour, LeTaux, LeDebOrg, LeCreOrg);
    EcrireLigneHisto(TLigneHisto{LeJour, LePiece, LeFacture, LeLib, LeLet, LeLetP1, LeRapp, CptCode, TvaCode, LeQte,
                                 UnCode, LeGed, LeDateTva, LeLetPartiel, LeChampLibre1, LeChampLibre2, LeQte2,
                                 UnCode2, LeDateLet},
                     m);
    FSolde = FSolde + m.Debit - m.Credit;
    ++CptLigne;
    return eeOk;
  }
  // History entries keep no due dates and no approvals.
  void AjouterEcheance(int32_t, TDateTime, Currency, int32_t, int32_t, int32_t, char, bool) final {}
  void AjouterBAPEcheance(int32_t, int32_t, TDateTime, const std::string&, bool) final {}
  void AjouterBAPLigneEcriture(int32_t, TDateTime, const std::string&, bool) final {}

  int32_t GetDerHleCode() const override { return FDerHleCode; }
  bool GetEnableIndexesTableHLE() const override { return FEnableIndexesTableHLE; }

protected:
  // The history entry being written (its code, year, month and currency).
  virtual const TEcriture& EcritureHisto() const = 0;
  // Writes the line, as line CptLigne of the entry, and sets FDerHleCode to its code; a failure leaves the
  // balance and the count as they were.
  virtual void EcrireLigneHisto(const TLigneHisto& Ligne, const TMontantsLigneHisto& Montants) = 0;
  // The header's values an entry starts with, into Ecriture, and no line yet.
  void DebuterEcritureHisto(TEcriture& Ecriture, int32_t Code, int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                            TStatutEcriture EcrStatut, int32_t EcrTypFacture) {
    Ecriture = TEcriture();
    Ecriture.ECR_CODE = Code;
    Ecriture.ECR_ANNEE = static_cast<uint16_t>(EcrAnnee);
    Ecriture.ECR_MOIS = EcrMois;
    Ecriture.ECR_MON = EcrMon;
    Ecriture.ECR_STATUT = EcrStatut;
    Ecriture.ECR_TYPE_FACT = EcrTypFacture;
    CptLigne = 0;
    FSolde = Currency();
    FDerHleCode = 0;
  }

  int32_t CptLigne = 0;
  int32_t FDerHleCode = 0;
  Currency FSolde;
  bool FEnableIndexesTableHLE = true;
};

class TGenererEcritureHisto : public TGenererEcritureHistoCommun<TGenererEcriture> {
public:
  TGenererEcritureHisto();
  ~TGenererEcritureHisto() override;

  // Appends the history header; no date control; always eeOk. The reversal flag and EcrEic are not kept.
  TErreurEcriture InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                               bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                               TStatutEcriture EcrStatut, int32_t EcrTypFacture, int32_t EcrEic) override;
  // NumLgn is the HLE_CODE of the line, 0 for the highest of the table; EGestion "Ligne d'écriture "%d" non
  // trouvée !" when there is no such line. The row is inserted at once.
  void AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                         const std::string& AnaN3, const std::string& SecLib, Currency AnaDebOrg,
                         Currency AnaCreOrg, bool ModeRapide, Currency AnaQte, Currency AnaQte2) override;
  void AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa, uint16_t JVa, uint16_t ASa,
                            uint16_t MSa, uint16_t JSa, uint16_t AnneeDuJour, uint16_t MoisDuJour,
                            uint16_t JourDuJour, const std::string& CollVal, const std::string& CollSai,
                            const std::string& CodeCollaborateurEnCours) override;
  // Nothing is left to write: eeOk, balanced or not.
  TErreurEcriture Valider(bool MajAutoCollaborateur) override;
  // Pivot debit minus pivot credit of the history line written last.
  Currency ObtenirSoldePivot() override;
  void AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) override;
  void AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) override;
  void AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;
  void AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;

  void SetEnableIndexesTableHLE(bool Valeur) override;

  // Search mode for the history tables (off): they open without loading the stored rows and keep only the
  // rows written since. Taken at their next opening. Nothing here searches them, so what is written is the same.
  void SetTablesEnRecherche(bool Valeur) { FTablesEnRecherche = Valeur; }
  // Frees the history tables and the rows they keep; they open again at their next use. A long import
  // calls it every few hundred entries, with the search mode, so that the rows it wrote leave memory.
  void LibererTables();

protected:
  const TEcriture& EcritureHisto() const override { return FEcriture; }
  // The row goes to the store without the line table where the table allows it; otherwise the table's row is
  // added and posted.
  void EcrireLigneHisto(const TLigneHisto& Ligne, const TMontantsLigneHisto& Montants) override;

private:
  TKELTable& TableHE();
  TKELTable& TableHLE();

  // The day and rate of that line as its row holds them: its splits need not read it back.
  int32_t FDerHleJour = 0;
  double FDerHleTaux = 1;
  // The last line went to the store without the line table (KELBdd::InsererRangee): its pivot amounts, which
  // the table's current row does not hold.
  bool FDerniereLigneHorsTable = false;
  Currency FDerDebPiv, FDerCrePiv;
  std::unique_ptr<TKELTable> TableHISTO_ECRITURE;
  std::unique_ptr<TKELTable> TableHISTO_LIGNE_ECRITURE;
  bool FTablesEnRecherche = false;
};

}  // namespace kel
