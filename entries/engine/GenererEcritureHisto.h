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
// The columns both history generators give a history line row being added (HLE_CODE aside): its entry, its
// order, the values kept of the line and its amounts.
void RenseignerLigneHisto(TMemTable& Table, int32_t HeCode, int32_t Ordre, uint8_t LeJour, const std::string& LePiece,
                          const std::string& LeFacture, const std::string& LeLib, const std::string& LeLet,
                          bool LeLetP1, TDateTime LeRapp, const TMontantsLigneHisto& Montants,
                          const std::string& CptCode, const std::string& TvaCode, Currency LeQte,
                          const std::string& UnCode, const std::string& LeGed, TDateTime LeDateTva,
                          bool LeLetPartiel, const std::string& LeChampLibre1, const std::string& LeChampLibre2,
                          Currency LeQte2, const std::string& UnCode2, TDateTime LeDateLet);

// The same, each value going where Sortie sends it (a row given by field position, for one).
void RenseignerEnteteHisto(TMemTable& Table, const TSortieRangee& Sortie, int32_t EcrAnnee, uint8_t EcrMois,
                           char EcrMon, const std::string& JnlCode, const std::string& EcrRef,
                           const std::string& EcrGed, TStatutEcriture EcrStatut, int32_t EcrTypFacture);
void RenseignerLigneHisto(TMemTable& Table, const TSortieRangee& Sortie, int32_t HeCode, int32_t Ordre,
                          uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                          const std::string& LeLib, const std::string& LeLet, bool LeLetP1, TDateTime LeRapp,
                          const TMontantsLigneHisto& Montants, const std::string& CptCode,
                          const std::string& TvaCode, Currency LeQte, const std::string& UnCode,
                          const std::string& LeGed, TDateTime LeDateTva, bool LeLetPartiel,
                          const std::string& LeChampLibre1, const std::string& LeChampLibre2, Currency LeQte2,
                          const std::string& UnCode2, TDateTime LeDateLet);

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

class TGenererEcritureHisto : public TGenererEcriture, public IGenererEcritureHisto {
public:
  TGenererEcritureHisto();
  ~TGenererEcritureHisto() override;

  // The running balance of the current entry (debits minus credits in the entry's currency).
  Currency GetSolde() const override;
  // Appends the history header; no date control; always eeOk. The reversal flag and EcrEic are not kept.
  TErreurEcriture InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                               bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                               TStatutEcriture EcrStatut, int32_t EcrTypFacture, int32_t EcrEic) override;
  // Appends one history line of the current entry, its pivot amounts converted when the entry's currency is
  // not the dossier's; always eeOk. Folio, settlement, banks, transfer account, note and e-invoice data are
  // not kept.
  TErreurEcriture AjouterLigne(uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                               const std::string& LeLib, const std::string& LeLet, bool LeLetP1, TDateTime LeRapp,
                               TDateTime LeAnc, Currency LeDebOrg, Currency LeCreOrg, const std::string& CptCode,
                               int32_t LeFolio, int32_t LeValEcr, int32_t LeBqeDossier, int32_t LeBqeTiers,
                               char LeRegl, const std::string& TvaCode, Currency LeQte, const std::string& UnCode,
                               const std::string& LeCptTrf, const std::string& LeGed, double LeTaux,
                               TDateTime LeDateTva, const std::string& LeNote, bool LeLetPartiel,
                               const std::string& LeChampLibre1, const std::string& LeChampLibre2, Currency LeQte2,
                               const std::string& UnCode2, TDateTime LeDateLet, const std::string& LeInfosEic,
                               int32_t OrigineAnaLECode) override;
  // History entries keep no due dates and no approvals.
  void AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant, int32_t EchValEcr,
                       int32_t EchBqeDossier, int32_t EchBqeTiers, char EchRegl, bool ModeRapide) override;
  void AjouterBAPEcheance(int32_t NumLgn, int32_t NumEcheance, TDateTime DateBAP, const std::string& Validateur,
                          bool BapAutomatique) override;
  void AjouterBAPLigneEcriture(int32_t NumLgn, TDateTime DateBAP, const std::string& Validateur,
                               bool BapAutomatique) override;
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

  int32_t GetDerHleCode() const override { return FDerHleCode; }
  bool GetEnableIndexesTableHLE() const override { return FEnableIndexesTableHLE; }
  void SetEnableIndexesTableHLE(bool Valeur) override;

  // Search mode for the history tables (off): they open without loading the stored rows and keep only the
  // rows written since. Taken at their next opening. Nothing here searches them, so what is written is the same.
  void SetTablesEnRecherche(bool Valeur) { FTablesEnRecherche = Valeur; }
  // Frees the history tables and the rows they keep; they open again at their next use. A long import
  // calls it every few hundred entries, with the search mode, so that the rows it wrote leave memory.
  void LibererTables();

private:
  TKELTable& TableHE();
  TKELTable& TableHLE();

  int32_t CptLigne = 0;
  int32_t FDerHleCode = 0;
  // The day and rate of that line as its row holds them: its splits need not read it back.
  int32_t FDerHleJour = 0;
  double FDerHleTaux = 1;
  Currency FSolde;
  // The last line went to the store without the line table (KELBdd::InsererRangee): its pivot amounts, which
  // the table's current row does not hold.
  bool FDerniereLigneHorsTable = false;
  Currency FDerDebPiv, FDerCrePiv;
  std::unique_ptr<TKELTable> TableHISTO_ECRITURE;
  std::unique_ptr<TKELTable> TableHISTO_LIGNE_ECRITURE;
  bool FEnableIndexesTableHLE = true;
  bool FTablesEnRecherche = false;
};

}  // namespace kel
