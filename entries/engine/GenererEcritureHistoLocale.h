// The history-entry generator of the synchronised mode: the entries of closed exercises (HISTO_ECRITURE,
// HISTO_LIGNE_ECRITURE, HISTO_ANALYTIQUE) built without touching the dossier. Headers and lines go into two
// local memory tables with the columns of the history tables, under temporary codes taken from the
// synchronised generator's counters (each used at its value, then lowered by 1); analytic splits and the
// statements meant for the web copy wait in the synchronised generator's lists. Synchroniser hands all of it
// to a temporary-code mapper (TSynchroniserEcritureLocale), which writes it to the dossier.
//
// Like the direct history generator (GenererEcritureHisto.h), entries are taken as received: no date, account,
// journal or balance control, no balance movement, no due date, no payment approval; the amounts of a line
// and of a split are computed by the same routines as there. Failures of the memory tables (a duplicate key)
// reach the caller as exceptions.
//
// Main thread only, as the synchronised generator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entries/engine/GenererEcritureHisto.h"
#include "entries/engine/GenererEcritureLocale.h"

namespace kel {

class TMemTable;

class TGenererEcritureHistoLocale : public TGenererEcritureLocale, public IGenererEcritureHisto {
public:
  // The two local history tables take the columns of the dossier's history tables (the dossier is open).
  explicit TGenererEcritureHistoLocale(TModeGenerationEcriture Mode = TModeGenerationEcriture::tmgeMonoEcriture,
                                       bool IndexEcrDecroissant = false);
  ~TGenererEcritureHistoLocale() override;

  // The history entry being written (not the synchronised generator's current entry).
  TEcriture GetEcriture() const override { return FEcriture; }
  // Debits minus credits of the lines of the history entry being written, in its currency.
  Currency GetSolde() const override { return FSolde; }

  // Appends the header row under the next temporary entry code; always eeOk. EcrExt and EcrEic are not kept.
  TErreurEcriture InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                               bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                               TStatutEcriture EcrStatut, int32_t EcrTypFacture, int32_t EcrEic) override;
  // Appends a line row of the entry under the next temporary line code (HLE_ORDRE from 0); always eeOk. The
  // line does not enter the synchronised generator's line list. Folio, payment entry, banks, settlement,
  // transfer account, note, e-invoice data and analytic origin are not kept.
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
  // Queues a split of the local history line NumLgn (its temporary code) for the mapper, its amounts rounded
  // and converted at the line's rate and date. EGestion "Ligne d'écriture "%d" non trouvée !" when no local
  // line has that code (the mapper would drop the split). SecLib and ModeRapide are not used.
  void AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                         const std::string& AnaN3, const std::string& SecLib, Currency AnaDebOrg,
                         Currency AnaCreOrg, bool ModeRapide, Currency AnaQte, Currency AnaQte2) override;
  // The stamps of the local header row CodeECR (nothing when there is none).
  void AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa, uint16_t JVa, uint16_t ASa,
                            uint16_t MSa, uint16_t JSa, uint16_t AnneeDuJour, uint16_t MoisDuJour,
                            uint16_t JourDuJour, const std::string& CollVal, const std::string& CollSai,
                            const std::string& CodeCollaborateurEnCours) override;
  // Nothing is checked nor left to do: eeOk, balanced or not.
  TErreurEcriture Valider(bool MajAutoCollaborateur) override;
  // HLE_DEB_PIV minus HLE_CRE_PIV of the current row of the local history line table (0 when it is empty).
  Currency ObtenirSoldePivot() override;
  // Hands the local history rows of entry EcrCode (all of them for 0), their queued splits and web statements
  // to a new mapper registered under EcrCode (the one it replaces ends first), and starts it.
  void Synchroniser(bool Asynchrone, int32_t EcrCode, bool CtrlMemoire) override;

  // Side records, written into the local row of Code at once (nothing when there is none); with SynchroIVolte
  // the same change is queued for the web copy, on the row whose HE_CODE_MDB / HLE_CODE_MDB is Code's marker.
  void AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) override;
  void AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) override;
  void AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;
  void AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;

  // The temporary code of the last history line written (0 before the first line of an entry).
  int32_t GetDerHleCode() const override { return FDerHleCode; }
  // Kept for the interface: the local line table keeps its indexes (the mapper writes the dossier's rows).
  bool GetEnableIndexesTableHLE() const override { return FEnableIndexesTableHLE; }
  void SetEnableIndexesTableHLE(bool Valeur) override { FEnableIndexesTableHLE = Valeur; }

  // What waits for synchronisation (read by tests).
  TMemTable& KbmMemTableHistoEcritureLocal() { return *FTableHistoEcritureLocal; }
  TMemTable& KbmMemTableHistoLigneEcritureLocal() { return *FTableHistoLigneEcritureLocal; }

private:
  // Writes Valeur into Colonne of the row Code of a local history table and posts it; false when there is
  // no such row.
  static bool EcrireAnnexeLocale(TMemTable& Table, const char* Colonne, const std::string& Valeur, int32_t Code);
  // The statement for the web copy setting Colonne to Valeur on the row whose Cle is Marqueur.
  static std::string RequeteAnnexeWeb(const char* Table, const char* Colonne, const char* Cle,
                                      const std::string& Valeur, const std::string& Marqueur);
  void AjouterAnnexeEntete(const char* Colonne, const std::string& Valeur, int32_t Code, bool SynchroIVolte);
  void AjouterAnnexeLigne(const char* Colonne, const std::string& Valeur, int32_t Code, bool SynchroIVolte);

  // The history entry being written: ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_STATUT, ECR_TYPE_FACT.
  TEcriture FEcriture;
  int32_t CptLigne = 0;
  int32_t FDerHleCode = 0;
  Currency FSolde;
  bool FEnableIndexesTableHLE = true;
  std::unique_ptr<TMemTable> FTableHistoEcritureLocal;
  std::unique_ptr<TMemTable> FTableHistoLigneEcritureLocal;
};

}  // namespace kel
