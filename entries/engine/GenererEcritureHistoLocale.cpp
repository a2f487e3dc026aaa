// The synchronised history-entry generator (see GenererEcritureHistoLocale.h): history headers and lines in
// two local memory tables under temporary codes, splits and web statements queued, all of it handed to a
// temporary-code mapper by Synchroniser.
#include "entries/engine/GenererEcritureHistoLocale.h"

#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/LignesEcriture.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

constexpr const char* AliasHistoLocale = "DB_D_COMPTA";

}  // namespace

// ---- Creation and destruction ---------------------------------------------------------------------------------

TGenererEcritureHistoLocale::TGenererEcritureHistoLocale(TModeGenerationEcriture Mode, bool IndexEcrDecroissant)
    : TGenererEcritureHistoCommun(Mode, IndexEcrDecroissant),
      FTableHistoEcritureLocal(std::make_unique<TMemTable>()),
      FTableHistoLigneEcritureLocal(std::make_unique<TMemTable>()) {
  // The columns of the dossier's tables, read through table objects freed at once.
  const auto structure = [](const char* Table, TMemTable& Cible) {
    std::unique_ptr<TKELTable> source = KELBdd::CreerTable(AliasHistoLocale, Table, "PrimaryKey", true, mcRecherche);
    CopierStructureLocale(*source, Cible);
  };
  structure("HISTO_ECRITURE", *FTableHistoEcritureLocal);
  FTableHistoEcritureLocal->AddIndex("PrimaryKey", "HE_CODE", ixPrimary | ixUnique);
  FTableHistoEcritureLocal->SetIndexName("PrimaryKey");
  FTableHistoEcritureLocal->SetAutoReposition(true);
  FTableHistoEcritureLocal->Open();

  structure("HISTO_LIGNE_ECRITURE", *FTableHistoLigneEcritureLocal);
  FTableHistoLigneEcritureLocal->AddIndex("PrimaryKey", "HLE_CODE", ixPrimary | ixUnique);
  FTableHistoLigneEcritureLocal->AddIndex("ECR_CODE", "HE_CODE", 0);
  FTableHistoLigneEcritureLocal->SetIndexName("PrimaryKey");
  // The line just posted stays the current one: ObtenirSoldePivot reads it.
  FTableHistoLigneEcritureLocal->SetAutoReposition(true);
  FTableHistoLigneEcritureLocal->Open();
}

TGenererEcritureHistoLocale::~TGenererEcritureHistoLocale() {
  FTableHistoLigneEcritureLocal.reset();
  FTableHistoEcritureLocal.reset();
}

// ---- Header and lines -----------------------------------------------------------------------------------------

TErreurEcriture TGenererEcritureHistoLocale::InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                                          const std::string& JnlCode, bool /*EcrExt*/,
                                                          const std::string& EcrRef, const std::string& EcrGed,
                                                          TStatutEcriture EcrStatut, int32_t EcrTypFacture,
                                                          int32_t /*EcrEic*/) {
  TMemTable& he = *FTableHistoEcritureLocal;
  he.Append();
  try {
    he.FieldByName("HE_CODE").SetAsInteger(EcrCodeMinimum);
    RenseignerEnteteHisto(he, EcrAnnee, EcrMois, EcrMon, JnlCode, EcrRef, EcrGed, EcrStatut, EcrTypFacture);
    he.Post();
  } catch (...) {
    he.Cancel();
    throw;
  }

  DebuterEcritureHisto(FEcriture, EcrCodeMinimum, EcrAnnee, EcrMois, EcrMon, EcrStatut, EcrTypFacture);
  --EcrCodeMinimum;
  return eeOk;
}

void TGenererEcritureHistoLocale::EcrireLigneHisto(const TLigneHisto& Ligne, const TMontantsLigneHisto& Montants) {
  TMemTable& hle = *FTableHistoLigneEcritureLocal;
  hle.Append();
  try {
    hle.FieldByName("HLE_CODE").SetAsInteger(LeCodeMinimum);
    RenseignerLigneHisto(hle, FEcriture.ECR_CODE, CptLigne, Ligne, Montants);
    hle.Post();
  } catch (...) {
    hle.Cancel();
    throw;
  }

  FDerHleCode = LeCodeMinimum;
  --LeCodeMinimum;
}


void TGenererEcritureHistoLocale::AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1,
                                                    const std::string& AnaN2, const std::string& AnaN3,
                                                    const std::string& /*SecLib*/, Currency AnaDebOrg,
                                                    Currency AnaCreOrg, bool /*ModeRapide*/, Currency AnaQte,
                                                    Currency AnaQte2) {
  TMemTable& hle = *FTableHistoLigneEcritureLocal;
  if (!hle.FindKey({Variant(NumLgn)})) throw EGestion(Format("Ligne d'écriture \"%d\" non trouvée !", NumLgn));
  const int32_t jour = hle.FieldByName("HLE_JOUR").AsInteger();
  const double taux = hle.FieldByName("HLE_TAUX").AsFloat();
  // The line's own entry gives its period and currency; the entry being written stands in for a header
  // already handed over.
  int32_t annee = FEcriture.ECR_ANNEE, mois = FEcriture.ECR_MOIS;
  char monnaie = FEcriture.ECR_MON;
  TMemTable& he = *FTableHistoEcritureLocal;
  if (he.FindKey({Variant(hle.FieldByName("HE_CODE").AsInteger())})) {
    annee = he.FieldByName("HE_ANNEE").AsInteger();
    mois = he.FieldByName("HE_MOIS").AsInteger();
    const std::string mon = he.FieldByName("HE_MON").AsString();
    monnaie = mon.empty() ? MonnaieDossier() : mon[0];
  }

  TAnalytique a;
  a.LE_CODE = NumLgn;
  a.ANA_N1 = AnaN1;
  a.ANA_N2 = AnaN2;
  a.ANA_N3 = AnaN3;
  a.ANA_DEB = KELFormater::ArrondiMonnetaire(AnaDebOrg);
  a.ANA_CRE = KELFormater::ArrondiMonnetaire(AnaCreOrg);
  a.ANA_DEB_PIV = PivotLigneHisto(monnaie, annee, mois, jour, taux, a.ANA_DEB);
  a.ANA_CRE_PIV = PivotLigneHisto(monnaie, annee, mois, jour, taux, a.ANA_CRE);
  a.ANA_QTE = AnaQte;
  a.ANA_QTE2 = AnaQte2;
  ListeAnalytiqueASynchro.push_back(std::move(a));
}

TErreurEcriture TGenererEcritureHistoLocale::Valider(bool /*MajAutoCollaborateur*/) { return eeOk; }

Currency TGenererEcritureHistoLocale::ObtenirSoldePivot() {
  TMemTable& hle = *FTableHistoLigneEcritureLocal;
  if (!hle.Active() || hle.IsEmpty()) return Currency();
  return hle.FieldByName("HLE_DEB_PIV").AsCurrency() - hle.FieldByName("HLE_CRE_PIV").AsCurrency();
}

// ---- Hand-over ------------------------------------------------------------------------------------------------

void TGenererEcritureHistoLocale::Synchroniser(bool Asynchrone, int32_t EcrCode, bool CtrlMemoire) {
  if (!FTableHistoEcritureLocal->Active() && !FTableHistoLigneEcritureLocal->Active()) return;
  // The mapper that had this code ends (its failure raised) and goes before the new one takes the rows.
  LibererSynchronisation(EcrCode);
  TSynchroniserEcritureLocale::TRemise remise;
  remise.HistoEcriture = FTableHistoEcritureLocal.get();
  remise.HistoLigneEcriture = FTableHistoLigneEcritureLocal.get();
  remise.SectionDerev = KbmMemTableSectionDerevASynchro();
  remise.HistoAnalytique = &ListeAnalytiqueASynchro;
  remise.EcritureIVolte = &ListeEcritureIVolteASynchro;
  remise.LigneEcritureIVolte = &ListeLigneEcritureIVolteASynchro;
  LancerSynchronisation(EcrCode, std::make_unique<TSynchroniserEcritureLocale>(Asynchrone, EcrCode,
                                                                              DossierWebConnecte(false), remise,
                                                                              CtrlMemoire));
}

// ---- Side records -----------------------------------------------------------------------------------------------

bool TGenererEcritureHistoLocale::EcrireAnnexeLocale(TMemTable& Table, const char* Colonne, const std::string& Valeur,
                                                     int32_t Code) {
  if (!Table.FindKey({Variant(Code)})) return false;
  Table.Edit();
  try {
    Table.FieldByName(Colonne).SetAsString(Valeur);
    Table.Post();
  } catch (...) {
    Table.Cancel();
    throw;
  }
  return true;
}

std::string TGenererEcritureHistoLocale::RequeteAnnexeWeb(const char* Table, const char* Colonne, const char* Cle,
                                                          const std::string& Valeur, const std::string& Marqueur) {
  return Format("UPDATE %s SET %s = %s WHERE (%s = %s)", Table, Colonne, TGenererEcriture::TexteWeb(Valeur), Cle,
                Marqueur);
}

void TGenererEcritureHistoLocale::AjouterAnnexeEntete(const char* Colonne, const std::string& Valeur, int32_t Code,
                                                      bool SynchroIVolte) {
  EcrireAnnexeLocale(*FTableHistoEcritureLocal, Colonne, Valeur, Code);
  if (SynchroIVolte)
    ListeEcritureIVolteASynchro.emplace_back(
        Code, RequeteAnnexeWeb("HISTO_ECRITURE", Colonne, "HE_CODE_MDB", Valeur, MarqueurEcrCode(Code)));
}

void TGenererEcritureHistoLocale::AjouterAnnexeLigne(const char* Colonne, const std::string& Valeur, int32_t Code,
                                                     bool SynchroIVolte) {
  TMemTable& hle = *FTableHistoLigneEcritureLocal;
  const bool trouvee = EcrireAnnexeLocale(hle, Colonne, Valeur, Code);
  if (!SynchroIVolte) return;
  // The history lines name their entry HE_CODE; a line not held goes with the entry being written.
  const int32_t entree = trouvee ? hle.FieldByName("HE_CODE").AsInteger() : FEcriture.ECR_CODE;
  ListeLigneEcritureIVolteASynchro.emplace_back(
      entree, RequeteAnnexeWeb("HISTO_LIGNE_ECRITURE", Colonne, "HLE_CODE_MDB", Valeur, MarqueurLeCode(Code)));
}

void TGenererEcritureHistoLocale::AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) {
  AjouterAnnexeEntete("HE_URL", CodeURL, Code, SynchroIVolte);
}

void TGenererEcritureHistoLocale::AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) {
  AjouterAnnexeEntete("HE_GED", CodeGED, Code, SynchroIVolte);
}

void TGenererEcritureHistoLocale::AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) {
  AjouterAnnexeEntete("HE_NOTE", CodeNote, Code, false);
}

void TGenererEcritureHistoLocale::AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code,
                                                          bool SynchroIVolte) {
  AjouterAnnexeLigne("HLE_URL", CodeURL, Code, SynchroIVolte);
}

void TGenererEcritureHistoLocale::AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code,
                                                          bool SynchroIVolte) {
  AjouterAnnexeLigne("HLE_GED", CodeGED, Code, SynchroIVolte);
}

void TGenererEcritureHistoLocale::AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) {
  AjouterAnnexeLigne("HLE_NOTE", CodeNote, Code, false);
}

void TGenererEcritureHistoLocale::AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa,
                                                       uint16_t JVa, uint16_t ASa, uint16_t MSa, uint16_t JSa,
                                                       uint16_t AnneeDuJour, uint16_t MoisDuJour,
                                                       uint16_t JourDuJour, const std::string& CollVal,
                                                       const std::string& CollSai,
                                                       const std::string& CodeCollaborateurEnCours) {
  TMemTable& he = *FTableHistoEcritureLocal;
  if (!he.FindKey({Variant(CodeECR)})) return;
  // A date whose parts are not all given stays empty, as the direct generator stores it.
  const auto date = [&he](const char* Colonne, uint16_t A, uint16_t M, uint16_t J) {
    TLignesEcriture::EcrireDate(he.FieldByName(Colonne), A == 0 || M == 0 || J == 0 ? 0 : EncodeDate(A, M, J));
  };
  he.Edit();
  try {
    he.FieldByName("HE_COL_VAL").SetAsString(CollVal);
    he.FieldByName("HE_COL_SAI").SetAsString(CollSai);
    he.FieldByName("HE_NUM_FEC").SetAsString(std::to_string(NFec));
    date("HE_DATE_VAL", AVa, MVa, JVa);
    date("HE_DATE_SAI", ASa, MSa, JSa);
    he.FieldByName("HE_COL_ORG").SetAsString(CodeCollaborateurEnCours);
    date("HE_DATE_ORG", AnneeDuJour, MoisDuJour, JourDuJour);
    he.Post();
  } catch (...) {
    he.Cancel();
    throw;
  }
}

}  // namespace kel
