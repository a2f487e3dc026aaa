// The due-date, analytic and approval lists of a line and the entry caches. Rows are written through the data
// layer on "DB_D_COMPTA" in the Jet dialect, every value as a literal of its type; due dates are repeated on
// the web copy of the dossier through TCopieWebListes when it is connected.
#include "entries/engine/ListesLigne.h"

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/BAPBAE.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "foundation/Conversions.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

template class TListeDansLigneEcr<TEcheance>;
template class TListeDansLigneEcr<TAnalytique>;
template class TListeDansLigneEcr<TBAP>;

namespace {

// The record a caller put in place of the dossier's own web copy (its Connecte empty: none).
TCopieWebListes& CopieWebRemplacee() {
  static TCopieWebListes copie;
  return copie;
}

// The dossier's own web copy. Its statements go through the data layer on the accounting data module's web
// database, whose connection takes its lock around each one: the generators' background statement shares it
// safely with the caller's thread. Only Connecte reads the dossier's settings (main thread).
const TCopieWebListes& CopieWebDossier() {
  static const TCopieWebListes copie = [] {
    TCopieWebListes c;
    c.Connecte = [] { return outils_ecriture::CopieWebDossierConnectee() != nullptr; };
    c.LireCodes = [](const std::string& Requete) {
      std::vector<int32_t> codes;
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), Requete);
      for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->Fields()[0]->AsInteger());
      return codes;
    };
    c.Executer = [](const std::string& Requete) {
      KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), Requete);
    };
    return c;
  }();
  return copie;
}

const TCopieWebListes& CopieWeb() { return CopieWebRemplacee().Connecte ? CopieWebRemplacee() : CopieWebDossier(); }

bool WebConnecte() { return CopieWeb().Connecte(); }

using outils_ecriture::Jet;

// A payment-method letter as stored: one character, empty for none.
std::string Reglement(char Regl) { return Regl == '\0' ? std::string() : std::string(1, Regl); }
using outils_ecriture::PremierCaractere;

// Literals of the web copy's engine. Its session runs with NO_BACKSLASH_ESCAPES: inner double quotes are
// doubled and backslashes stand as they are.
std::string TexteWeb(const std::string& Valeur) { return EntreGuillemetsDoubles(Valeur); }
std::string DateWeb(TDateTime Valeur) { return "'" + FormatDateTime("yyyy-mm-dd", Valeur) + "'"; }

// The web line of a local line: its web code when exactly one web line carries it, else 0.
int32_t LeCodeWeb(int32_t LeCodeLocal) {
  const std::vector<int32_t> codes =
      CopieWeb().LireCodes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d", LeCodeLocal));
  return codes.size() == 1 ? codes[0] : 0;
}

std::string ValeursEcheanceJet(const TEcheance& E) {
  return Format("ECH_DATE = %s, ECH_MONTANT = %s, ECH_VAL_ECR = %d, ECH_BQE_DOSSIER = %d, ECH_BQE_TIERS = %d, "
                "ECH_REGL = %s",
                Jet().LaDate(E.ECH_DATE).c_str(), KELValSQL::Monnaie(E.ECH_MONTANT).c_str(), E.ECH_VAL_ECR,
                E.ECH_BQE_DOSSIER, E.ECH_BQE_TIERS, Jet().Texte(Reglement(E.ECH_REGL)).c_str());
}

std::string ValeursEcheanceWeb(const TEcheance& E) {
  return Format("ECH_DATE = %s, ECH_MONTANT = %s, ECH_VAL_ECR = %d, ECH_BQE_DOSSIER = %d, ECH_BQE_TIERS = %d, "
                "ECH_REGL = %s",
                DateWeb(E.ECH_DATE).c_str(), KELValSQL::Monnaie(E.ECH_MONTANT).c_str(), E.ECH_VAL_ECR,
                E.ECH_BQE_DOSSIER, E.ECH_BQE_TIERS, TexteWeb(Reglement(E.ECH_REGL)).c_str());
}

// Reads the rows of one line, from the cache table (positioned on the line's first row, read while LE_CODE
// stays the line's) or from its own query; Lire is called on each row.
template <class FLire>
void ParcourirLignesEnfant(int32_t LgnEcr, TCacheEcriture* Cache, const char* Requete, FLire Lire) {
  if (Cache != nullptr) {
    TMemTable& table = Cache->KbmMemTableCache();
    if (!table.FindKey({Variant(LgnEcr)})) return;
    for (; !table.Eof() && table.FieldByName("LE_CODE").AsInteger() == LgnEcr; table.Next()) Lire(table);
    return;
  }
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(AliasListesLigne, Format(Requete, LgnEcr));
  for (requete->First(); !requete->Eof(); requete->Next()) Lire(*requete);
}

}  // namespace

void DefinirCopieWebListes(TCopieWebListes Copie) { CopieWebRemplacee() = std::move(Copie); }
const TCopieWebListes& CopieWebListes() { return CopieWeb(); }

TKELDataBase* outils_ecriture::CopieWebDossierConnectee() {
  return DossierWebConnecte(false) ? &DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA() : nullptr;
}

namespace {

// A level of the web copy's transaction, held by the dossier's level it follows (inside the work that level
// runs once committed): ended by that work, or undone when the work is dropped with an undone level. The
// database is found again by its name at the end, and the level by its number, which no engine gives twice:
// a copy closed (its levels undone) or opened again meanwhile is never ended in another's place.
class TNiveauCopieWeb {
public:
  TNiveauCopieWeb(TKELDataBase& Base, uint64_t Numero) : FBase(&Base), FNom(Base.DatabaseName()), FNumero(Numero) {}
  TNiveauCopieWeb(const TNiveauCopieWeb&) = delete;
  TNiveauCopieWeb& operator=(const TNiveauCopieWeb&) = delete;
  ~TNiveauCopieWeb() {
    try {
      Terminer(false);
    } catch (...) {
      // Nothing leaves a destructor; the store undoes a transaction it cannot end.
    }
  }

  // The dossier committed what this level follows: the web copy keeps its part. The dossier's commit is
  // done already, so a failure here is reported rather than raised (it would tell the caller its entries
  // were lost when the dossier holds them).
  void Valider() {
    try {
      Terminer(true);
    } catch (const std::exception& e) {
      KELLog::Signaler("La copie Web du dossier n'a pas pu recevoir les écritures enregistrées dans le dossier : " +
                       MessageException(e));
    }
  }

private:
  void Terminer(bool Garder) {
    if (FTermine) return;
    FTermine = true;
    TKELDataBase* base = TKELDataBase::ChercherDataBase(FNom);
    if (base != FBase || base->Moteur() == nullptr) return;
    base->Moteur()->TerminerTransactionEcriture(FNumero, Garder);
  }

  TKELDataBase* FBase;
  std::string FNom;
  uint64_t FNumero;
  bool FTermine = false;
};

TKELDAL* MoteurNiveauCopieWeb() {
  TKELDataBase* web = outils_ecriture::CopieWebDossierConnectee();
  TKELDAL* moteur = web == nullptr ? nullptr : web->Moteur();
  return moteur != nullptr && moteur->NiveauxTransactionEcriture() > 0 ? moteur : nullptr;
}

}  // namespace

void outils_ecriture::LierNiveauCopieWeb() {
  TKELDataBase* web = CopieWebDossierConnectee();
  TKELDAL* moteurWeb = web == nullptr ? nullptr : web->Moteur();
  TKELDAL* local = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
  if (moteurWeb == nullptr || local == nullptr || local->NiveauxTransactionEcriture() == 0) return;
  if (!web->Connected() || !moteurWeb->DebutTransactionEcriture()) return;
  auto niveau = std::make_shared<TNiveauCopieWeb>(*web, moteurWeb->NumeroTransactionEcriture());
  local->ApresValidation([niveau] { niveau->Valider(); });
}

bool outils_ecriture::ExecuterDansNiveauCopieWeb(const std::string& Requete, const char* Origine) {
  if (MoteurNiveauCopieWeb() == nullptr) return false;
  TKELDataBase& web = *CopieWebDossierConnectee();
  try {
    TTransactionEcriture requete(web);
    KELBdd::ExecuterSQL(web, Requete);
    requete.Valider();
  } catch (const std::exception& e) {
    KELLog::Ecrire(Origine, MessageException(e));
  }
  return true;
}

// ---- Entry caches ----

TCacheEcriture::TCacheEcriture(int32_t EcrCode, const std::string& Requete)
    : FEcrCode(EcrCode),
      FTable(CreerTableMemoireIndexee(AliasListesLigne, Format(Requete.c_str(), EcrCode), 0, {"LeCodeKey"}, {"LE_CODE"},
                                      {0}, "LeCodeKey")) {}

TCacheEcriture::~TCacheEcriture() = default;

TCacheEcheanceEcriture::TCacheEcheanceEcriture(int32_t EcrCode)
    : TCacheEcriture(EcrCode,
                     "SELECT ECHEANCE.* FROM LIGNE_ECRITURE INNER JOIN ECHEANCE ON LIGNE_ECRITURE.LE_CODE = "
                     "ECHEANCE.LE_CODE WHERE (LIGNE_ECRITURE.ECR_CODE = %d) ORDER BY ECHEANCE.LE_CODE, ECH_DATE, "
                     "ECH_CODE") {}

TCacheAnalytiqueEcriture::TCacheAnalytiqueEcriture(int32_t EcrCode)
    : TCacheEcriture(EcrCode,
                     "SELECT ANALYTIQUE.* FROM LIGNE_ECRITURE INNER JOIN ANALYTIQUE ON LIGNE_ECRITURE.LE_CODE = "
                     "ANALYTIQUE.LE_CODE WHERE (LIGNE_ECRITURE.ECR_CODE = %d) ORDER BY ANALYTIQUE.LE_CODE, ANA_CODE") {}

// ---- Due dates ----

TEcheance TListeEcheances::NouvelleEcheance(TDateTime EchDate, Currency EchMontant, int32_t EchValEcr,
                                            int32_t EchBqeDossier, int32_t EchBqeTiers, char EchRegl,
                                            int32_t EchCode) const {
  if (FExportIN && Nombre() >= 1) throw EGestion("Dans un export IN il est impossible d'avoir plusieurs échéances !");
  TEcheance e;
  e.LE_CODE = FLeCode;
  e.ECH_CODE = EchCode;
  e.ECH_DATE = EchDate;
  e.ECH_MONTANT = EchMontant;
  e.ECH_VAL_ECR = EchValEcr;
  e.ECH_BQE_DOSSIER = EchBqeDossier;
  e.ECH_BQE_TIERS = EchBqeTiers;
  e.ECH_REGL = EchRegl;
  return e;
}

void TListeEcheances::Ajouter(TDateTime EchDate, Currency EchMontant, int32_t EchValEcr, int32_t EchBqeDossier,
                              int32_t EchBqeTiers, char EchRegl, bool ModeRapide, int32_t EchCode) {
  TEcheance e = NouvelleEcheance(EchDate, EchMontant, EchValEcr, EchBqeDossier, EchBqeTiers, EchRegl, EchCode);
  if (FExportIN) {
    e.ECH_CODE = -3;
  } else {
    // The row's values bound to the statement the store keeps for the run (an import writes thousands).
    static const std::vector<const char*> Colonnes = {"LE_CODE",         "ECH_DATE",      "ECH_MONTANT", "ECH_VAL_ECR",
                                                      "ECH_BQE_DOSSIER", "ECH_BQE_TIERS", "ECH_REGL"};
    e.ECH_CODE = KELBdd::InsererValeurs(
        AliasListesLigne, "ECHEANCE", Colonnes,
        {KELBdd::ValeurEntier(FLeCode), KELBdd::ValeurLitteral(Jet().LaDate(EchDate)),
         KELBdd::ValeurMonnaie(EchMontant), KELBdd::ValeurEntier(EchValEcr),
         KELBdd::ValeurEntier(EchBqeDossier), KELBdd::ValeurEntier(EchBqeTiers),
         KELBdd::ValeurTexte(Reglement(EchRegl))},
        !ModeRapide);
  }
  FItems.push_back(e);

  if (FExportIN || !WebConnecte()) return;
  const int32_t leCodeWeb = LeCodeWeb(FLeCode);
  if (leCodeWeb == 0) return;
  CopieWeb().Executer(Format(
      "INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_VAL_ECR, ECH_BQE_DOSSIER, ECH_BQE_TIERS, ECH_REGL, "
      "ECH_CODE_MDB) VALUES (%d, %s, %s, %d, %d, %d, %s, %d)",
      leCodeWeb, DateWeb(EchDate).c_str(), KELValSQL::Monnaie(EchMontant).c_str(), EchValEcr, EchBqeDossier,
      EchBqeTiers, TexteWeb(Reglement(EchRegl)).c_str(), e.ECH_CODE));
}

void TListeEcheances::Modifier(int32_t Idx, const TEcheance& Echeance) {
  TEcheance& item = Item(Idx);
  const bool montantChange = item.ECH_MONTANT != Echeance.ECH_MONTANT;
  item = Echeance;
  if (FExportIN) return;
  if (Echeance.ECH_CODE == -1) throw EGestion("Impossible de modifier une échéance vide !");
  KELBdd::ExecuterSQL(AliasListesLigne, Format("UPDATE ECHEANCE SET %s, LE_CODE = %d WHERE ECH_CODE = %d",
                                               ValeursEcheanceJet(Echeance).c_str(), Echeance.LE_CODE,
                                               Echeance.ECH_CODE));
  if (montantChange) KELBdd::ExecuterSQL(AliasListesLigne, RequeteSuppressionBAPEcheance(Echeance.ECH_CODE));

  if (!WebConnecte()) return;
  const int32_t leCodeWeb = LeCodeWeb(Echeance.LE_CODE);
  if (leCodeWeb == 0) return;
  CopieWeb().Executer(Format("UPDATE ECHEANCE SET %s, LE_CODE = %d WHERE ECH_CODE_MDB = %d",
                             ValeursEcheanceWeb(Echeance).c_str(), leCodeWeb, Echeance.ECH_CODE));
  if (!montantChange) return;
  for (int32_t echCodeWeb :
       CopieWeb().LireCodes(Format("SELECT ECH_CODE FROM ECHEANCE WHERE ECH_CODE_MDB = %d", Echeance.ECH_CODE)))
    CopieWeb().Executer(RequeteSuppressionBAPEcheance(echCodeWeb));
}

void TListeEcheances::Supprimer(int32_t Num) {
  const TEcheance& item = Item(Num);
  if (!FExportIN) {
    if (item.ECH_CODE == -1) throw EGestion("Impossible de supprimer une échéance vide !");
    // Its approvals first: a store without the files' cascade relations would keep them for a due date gone.
    KELBdd::ExecuterSQL(AliasListesLigne, RequeteSuppressionBAPEcheance(item.ECH_CODE));
    KELBdd::ExecuterSQL(AliasListesLigne, Format("DELETE * FROM ECHEANCE WHERE (ECH_CODE = %d)", item.ECH_CODE));
    if (WebConnecte())
      CopieWeb().Executer(Format("DELETE FROM ECHEANCE WHERE (ECH_CODE_MDB = %d)", item.ECH_CODE));
  }
  SupprimerItem(Num);
}

void TListeEcheances::ChargerEcheances(int32_t LgnEcr, TCacheEcriture* CacheEchEcr) {
  FLeCode = LgnEcr;
  ParcourirLignesEnfant(LgnEcr, CacheEchEcr, "SELECT * FROM ECHEANCE WHERE (LE_CODE = %d) ORDER BY ECH_DATE, ECH_CODE",
                        [this](TMemTable& t) {
                          TEcheance e;
                          e.ECH_CODE = t.FieldByName("ECH_CODE").AsInteger();
                          e.ECH_DATE = t.FieldByName("ECH_DATE").AsDateTime();
                          e.ECH_MONTANT = t.FieldByName("ECH_MONTANT").AsCurrency();
                          e.ECH_VAL_ECR = t.FieldByName("ECH_VAL_ECR").AsInteger();
                          e.ECH_BQE_DOSSIER = t.FieldByName("ECH_BQE_DOSSIER").AsInteger();
                          e.ECH_BQE_TIERS = t.FieldByName("ECH_BQE_TIERS").AsInteger();
                          e.ECH_REGL = PremierCaractere(t.FieldByName("ECH_REGL").AsString());
                          e.LE_CODE = t.FieldByName("LE_CODE").AsInteger();
                          FItems.push_back(e);
                        });
}

// ---- Analytic splits ----

TAnalytique TListeAnalytique::NouvelleAnalytique(const std::string& AnaN1, const std::string& AnaN2,
                                                 const std::string& AnaN3, Currency AnaDebOrg, Currency AnaCreOrg,
                                                 Currency AnaDebPiv, Currency AnaCrePiv, Currency AnaQte,
                                                 Currency AnaQte2) const {
  if ((AnaDebOrg != Currency()) == (AnaCreOrg != Currency()))
    throw EGestion("Analytique : impossible de renseigner le débit et le crédit !");
  TAnalytique a;
  a.LE_CODE = FLeCode;
  a.ANA_N1 = AnaN1;
  a.ANA_N2 = AnaN2;
  a.ANA_N3 = AnaN3;
  a.ANA_DEB = AnaDebOrg;
  a.ANA_CRE = AnaCreOrg;
  a.ANA_DEB_PIV = AnaDebPiv;
  a.ANA_CRE_PIV = AnaCrePiv;
  a.ANA_QTE = AnaQte;
  a.ANA_QTE2 = AnaQte2;
  return a;
}

void TListeAnalytique::Ajouter(const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                               Currency AnaDebOrg, Currency AnaCreOrg, Currency AnaDebPiv, Currency AnaCrePiv,
                               bool ModeRapide, Currency AnaQte, Currency AnaQte2) {
  TAnalytique a =
      NouvelleAnalytique(AnaN1, AnaN2, AnaN3, AnaDebOrg, AnaCreOrg, AnaDebPiv, AnaCrePiv, AnaQte, AnaQte2);
  if (FExportIN) {
    a.ANA_CODE = -3;
  } else {
    const bool credit = AnaCreOrg != Currency();
    const int32_t code = AjouterAnalytiqueLigne(credit, AnaN1, AnaN2, credit ? AnaCreOrg : AnaDebOrg, AnaN3, FLeCode,
                                                Currency(), !ModeRapide);
    a.ANA_CODE = ModeRapide ? -1 : code;
  }
  FItems.push_back(a);
}

void TListeAnalytique::Modifier(int32_t Idx, const TAnalytique& Analytique) {
  Item(Idx) = Analytique;
  if (FExportIN) return;
  if (Analytique.ANA_CODE == -1) throw EGestion("Impossible de modifer une ligne analytique vide !");
  KELBdd::ExecuterSQL(
      AliasListesLigne,
      Format("UPDATE ANALYTIQUE SET ANA_N1 = %s, ANA_N2 = %s, ANA_N3 = %s, ANA_DEB_ORG = %s, ANA_CRE_ORG = %s, "
             "ANA_DEB_PIV = %s, ANA_CRE_PIV = %s, ANA_QTE = %s, ANA_QTE2 = %s, LE_CODE = %d WHERE ANA_CODE = %d",
             Jet().Texte(Analytique.ANA_N1).c_str(), Jet().Texte(Analytique.ANA_N2).c_str(),
             Jet().Texte(Analytique.ANA_N3).c_str(), KELValSQL::Monnaie(Analytique.ANA_DEB).c_str(),
             KELValSQL::Monnaie(Analytique.ANA_CRE).c_str(), KELValSQL::Monnaie(Analytique.ANA_DEB_PIV).c_str(),
             KELValSQL::Monnaie(Analytique.ANA_CRE_PIV).c_str(), KELValSQL::Monnaie(Analytique.ANA_QTE).c_str(),
             KELValSQL::Monnaie(Analytique.ANA_QTE2).c_str(), Analytique.LE_CODE, Analytique.ANA_CODE));
}

void TListeAnalytique::Supprimer(int32_t Num) {
  const TAnalytique& item = Item(Num);
  if (!FExportIN) {
    if (item.ANA_CODE == -1) throw EGestion("Impossible de supprimer une ligne analytique vide !");
    KELBdd::ExecuterSQL(AliasListesLigne, Format("DELETE * FROM ANALYTIQUE WHERE (ANA_CODE = %d)", item.ANA_CODE));
  }
  SupprimerItem(Num);
}

void TListeAnalytique::ChargerAnalytique(int32_t LgnEcr, TCacheEcriture* CacheAnaEcr) {
  FLeCode = LgnEcr;
  ParcourirLignesEnfant(LgnEcr, CacheAnaEcr, "SELECT * FROM ANALYTIQUE WHERE (LE_CODE = %d) ORDER BY ANA_CODE",
                        [this](TMemTable& t) {
                          TAnalytique a;
                          a.ANA_CODE = t.FieldByName("ANA_CODE").AsInteger();
                          a.ANA_N1 = t.FieldByName("ANA_N1").AsString();
                          a.ANA_N2 = t.FieldByName("ANA_N2").AsString();
                          a.ANA_N3 = t.FieldByName("ANA_N3").AsString();
                          a.ANA_DEB = t.FieldByName("ANA_DEB_ORG").AsCurrency();
                          a.ANA_CRE = t.FieldByName("ANA_CRE_ORG").AsCurrency();
                          a.ANA_DEB_PIV = t.FieldByName("ANA_DEB_PIV").AsCurrency();
                          a.ANA_CRE_PIV = t.FieldByName("ANA_CRE_PIV").AsCurrency();
                          a.ANA_QTE = t.FieldByName("ANA_QTE").AsCurrency();
                          a.ANA_QTE2 = t.FieldByName("ANA_QTE2").AsCurrency();
                          a.LE_CODE = t.FieldByName("LE_CODE").AsInteger();
                          FItems.push_back(a);
                        });
}

// ---- Approvals ----

void TListeBAPs::Ajouter(const std::string& BapValidateur, TDateTime BapDateValidation, int32_t EchCode,
                         int32_t LeCode, bool BapAutomatique) {
  // As the due dates and the analytic rows, through the data layer's insertion without a query dataset.
  if (EchCode > 0)
    KELBdd::ExecuterSQLInsert(AliasListesLigne,
                              RequeteAjoutBAPEcheance(EchCode, BapValidateur, BapDateValidation, BapAutomatique), false);
  else if (LeCode > 0)
    KELBdd::ExecuterSQLInsert(AliasListesLigne,
                              RequeteAjoutBAPLigne(LeCode, BapValidateur, BapDateValidation, BapAutomatique), false);
  TBAP b;
  b.BAP_VALIDATEUR = BapValidateur;
  b.BAP_DATE_VALIDATION = BapDateValidation;
  b.BAP_AUTOMATIQUE = BapAutomatique;
  b.ECH_CODE = EchCode;
  b.LE_CODE = LeCode;
  FItems.push_back(b);
}

// ---- Factories ----

std::shared_ptr<IListeEcheances> CreerListeEcheances(int32_t LeCode, bool ExportIN) {
  return std::make_shared<TListeEcheances>(LeCode, ExportIN);
}

std::shared_ptr<IListeAnalytique> CreerListeAnalytique(int32_t LeCode, bool ExportIN) {
  return std::make_shared<TListeAnalytique>(LeCode, ExportIN);
}

std::shared_ptr<IListeBAPs> CreerListeBAPs() { return std::make_shared<TListeBAPs>(); }

}  // namespace kel
