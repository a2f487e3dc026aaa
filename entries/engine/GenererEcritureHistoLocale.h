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

class TGenererEcritureHistoLocale : public TGenererEcritureHistoCommun<TGenererEcritureLocale> {
public:
  // The two local history tables take the columns of the dossier's history tables (the dossier is open).
  explicit TGenererEcritureHistoLocale(TModeGenerationEcriture Mode = TModeGenerationEcriture::tmgeMonoEcriture,
                                       bool IndexEcrDecroissant = false);
  ~TGenererEcritureHistoLocale() override;

  // The history entry being written (not the synchronised generator's current entry).
  TEcriture GetEcriture() const override { return FEcriture; }

  // Appends the header row under the next temporary entry code; always eeOk. EcrExt and EcrEic are not kept.
  TErreurEcriture InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                               bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                               TStatutEcriture EcrStatut, int32_t EcrTypFacture, int32_t EcrEic) override;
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

  // Kept for the interface: the local line table keeps its indexes (the mapper writes the dossier's rows).
  void SetEnableIndexesTableHLE(bool Valeur) override { FEnableIndexesTableHLE = Valeur; }

  // What waits for synchronisation (read by tests).
  TMemTable& KbmMemTableHistoEcritureLocal() { return *FTableHistoEcritureLocal; }
  TMemTable& KbmMemTableHistoLigneEcritureLocal() { return *FTableHistoLigneEcritureLocal; }

protected:
  const TEcriture& EcritureHisto() const override { return FEcriture; }
  // A line row of the entry under the next temporary line code (HLE_ORDRE from 0), which FDerHleCode then
  // holds (0 before the first line of an entry). The line does not enter the synchronised generator's line list.
  void EcrireLigneHisto(const TLigneHisto& Ligne, const TMontantsLigneHisto& Montants) override;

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
  std::unique_ptr<TMemTable> FTableHistoEcritureLocal;
  std::unique_ptr<TMemTable> FTableHistoLigneEcritureLocal;
};

}  // namespace kel
