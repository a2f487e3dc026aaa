// The synchronisation journal of the web copy (see IntegrationWeb.h).
#include "dossier/web/IntegrationWeb.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/KELListes.h"
#include "dossier/UtilitairesBanque.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "accounting/Analytique.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "platformlink/NomDocumentJournal.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "vat/InformationsTVA.h"
#include <cmath>
#include <map>
#include <optional>

namespace kel {

namespace {

std::string SansBlancsJournal(const std::string& Texte) {
  const auto debut = Texte.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return {};
  const auto fin = Texte.find_last_not_of(" \t\r\n");
  return Texte.substr(debut, fin - debut + 1);
}

// The comment of a "CCOR" row as an entry code; 0 when it is not a whole number.
int32_t CodeEcritureJournal(const std::string& Texte) {
  const std::string t = SansBlancsJournal(Texte);
  if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
    return 0;
  return static_cast<int32_t>(std::strtol(t.c_str(), nullptr, 10));
}

// The alias as the data layer names it: trimmed, upper case.
std::string AliasJournal(const std::string& SE_BASE) {
  std::string base = SansBlancsJournal(SE_BASE);
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return base;
}

}  // namespace

bool TJournalSynchroWeb::BaseAutorisee(const std::string& SE_BASE) {
  const std::string base = AliasJournal(SE_BASE);
  if (base.size() <= 5 || base.compare(0, 5, "DB_D_") != 0) return false;
  return std::all_of(base.begin(), base.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::vector<TLigneSynchro> TJournalSynchroWeb::Lire(const std::string& Requete) {
  std::vector<TLigneSynchro> lignes;
  auto q = KELBdd::CreerRequete(FWeb, Requete);
  for (q->First(); !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("SE_CODE").AsInteger(), SansBlancsJournal(q->FieldByName("SE_FONC_CODE").AsString()),
                      q->FieldByName("SE_REQUETE").AsString(), q->FieldByName("SE_BASE").AsString(),
                      q->FieldByName("SE_COMMENTAIRE").AsString()});
  return lignes;
}

bool TJournalSynchroWeb::Rejouer(const TLigneSynchro& Ligne) {
  if (!BaseAutorisee(Ligne.SE_BASE)) {
    const std::string ligne = Format("Opération i-Praxova %d (%s) refusée : la base \"%s\" n'est pas une base du dossier",
                                     Ligne.SE_CODE, Ligne.SE_FONC_CODE, Ligne.SE_BASE);
    FRefus.push_back(ligne);
    KELLog::Signaler(ligne);
    return false;
  }
  KELBdd::ExecuterSQL(AliasJournal(Ligne.SE_BASE), Ligne.SE_REQUETE);
  return true;
}

void TJournalSynchroWeb::Supprimer(const std::vector<int32_t>& Codes) {
  for (int32_t code : Codes) KELBdd::ExecuterSQL(FWeb, Format("DELETE FROM SYNCHRO_ENREG WHERE SE_CODE = %d", code));
}

void TJournalSynchroWeb::SupprimerApresEchec(const std::vector<int32_t>& Codes) {
  // The rows run before the one that failed are done: replayed again, an insertion would be doubled.
  try {
    Supprimer(Codes);
  } catch (const std::exception& e) {
    KELLog::Signaler(Format("Opérations i-Praxova appliquées non retirées du journal : %s", e.what()));
  }
}

void TJournalSynchroWeb::RejouerSaisies() {
  std::vector<int32_t> faites;
  try {
    for (const TLigneSynchro& l : Lire("SELECT * FROM SYNCHRO_ENREG WHERE (SE_FONC_CODE = 'CSAI') ORDER BY SE_CODE"))
      if (Rejouer(l)) faites.push_back(l.SE_CODE);
  } catch (...) {
    SupprimerApresEchec(faites);
    throw;
  }
  Supprimer(faites);
}

void TJournalSynchroWeb::Appliquer(const TChoixJournalWeb& Choix) {
  if (!FWeb.Connected()) return;
  std::vector<int32_t> faites;
  try {
    for (const TLigneSynchro& l : Lire("SELECT * FROM SYNCHRO_ENREG WHERE SE_FONC_CODE <> 'CIRB' ORDER BY SE_CODE ASC")) {
      bool garder = false;
      if (l.SE_FONC_CODE == "CPLC") {
        if (Choix.ListeRef.count(l.SE_COMMENTAIRE)) garder = !Rejouer(l);
      } else if (l.SE_FONC_CODE == "CCOR") {
        const int32_t code = CodeEcritureJournal(l.SE_COMMENTAIRE);
        if (code > 0 && Choix.ListeSupEcrCoche.count(code)) {
          // The entry's checks stand (a validated entry is reversed only on the collaborator's Yes, a blocked
          // journal offers a reversal); a deletion that does not go through is told and its row kept.
          const TErreurEcriture erreur = SupprimerEcriture(code, false, true, {}, true, true, false, false);
          if (erreur != eeOk) {
            const std::string ligne = Format("Suppression de l'écriture %d demandée sur i-Praxova impossible : %s", code,
                                             MessageErreurEcriture(erreur));
            FRefus.push_back(ligne);
            KELLog::Signaler(ligne);
            garder = true;
          }
        } else if (code > 0 && Choix.ListeSupEcrNonCoche.count(code)) {
          TGenererEcriture ecriture;
          ecriture.ChargerEcriture(code, true);
          ecriture.CopierDansIVolta();
        }
      } else if (!SansBlancsJournal(l.SE_REQUETE).empty()) {
        garder = !Rejouer(l);
      }
      if (!garder) faites.push_back(l.SE_CODE);
    }
  } catch (...) {
    SupprimerApresEchec(faites);
    throw;
  }
  CompleterRegroupements("DB_D_COMPTA");
  Supprimer(faites);
}

bool TJournalSynchroWeb::EcrituresEnAttente() {
  auto q = KELBdd::CreerRequete(
      FWeb, "select count(*) as nb from ECRITURE left join TACHE on ECRITURE.ECR_CODE = TACHE.ECR_CODE where "
            "((ECR_CODE_MDB = 0) or (ECR_CODE_MDB is null)) and ((TACHE.ECR_CODE is null) or (TA_TERMINE))");
  return q->FieldByName("nb").AsInteger() > 0;
}

bool TJournalSynchroWeb::OperationsEnAttente() {
  if (!KELBdd::ExisteTable(FWeb, "SYNCHRO_ENREG")) return false;
  auto q = KELBdd::CreerRequete(
      FWeb, "SELECT COUNT(*) AS NB FROM SYNCHRO_ENREG WHERE (SE_FONC_CODE = 'CPLC') OR (SE_FONC_CODE = 'CRBQ') OR "
            "(SE_FONC_CODE = 'CLET') OR (SE_FONC_CODE = 'CCOR') OR (SE_FONC_CODE = 'CIRB')");
  return q->FieldByName("NB").AsInteger() > 0;
}

}  // namespace kel

namespace kel {

namespace {

// A text as the web copy's literal: between double quotes, inner ones doubled (its session keeps backslashes
// as they stand).
std::string LitteralWebIntegration(const std::string& Texte) { return EntreGuillemetsDoubles(Texte); }
// A text as a literal of the dossier's own databases.
std::string LitteralLocalIntegration(const std::string& Texte) { return EntreGuillemetsDoubles(Texte); }

TDateTime AujourdhuiIntegration() { return std::floor(Now()); }

// The platform's deposit service of company-access mode.
class TDepotPlateformeWeb : public IDepotDocumentsWeb {
public:
  int32_t TransfererEnGed(int64_t NumeroPaniere, int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom) override {
    // Made on the first document: a run without documents does not need the platform's address.
    if (!FService) FService = std::make_unique<TWebServiceIVarko>(URLPlateformeWeb());
    const int32_t id = FService->TransfertDocumentEnGed(static_cast<int32_t>(NumeroPaniere), ArbogedID, DateDoc, Nom);
    if (FService->Status() != "200")
      throw EGestion(Format("Erreur lors du transfert du document dans la GED (DocID = %d) %s", static_cast<int32_t>(NumeroPaniere),
                            FService->RetourValeur()));
    return id;
  }

private:
  std::unique_ptr<TWebServiceIVarko> FService;
};

// The review window's deposit link.
class TDepotLienIVarko : public IDepotDocumentsWeb {
public:
  explicit TDepotLienIVarko(ILienIVarko* Lien) : FLien(Lien) {}
  int32_t TransfererEnGed(int64_t NumeroPaniere, int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom) override {
    if (!FLien)
      throw EGestion(Format("Erreur lors du transfert du document dans la GED (DocID = %d), %s", static_cast<int32_t>(NumeroPaniere),
                            "aucun lien de dépôt de documents"));
    const int32_t id = FLien->TransfertDocumentEnGed(NumeroPaniere, ArbogedID, DateDoc, Nom);
    if (id <= 0)
      throw EGestion(Format("Erreur lors du transfert du document dans la GED (DocID = %d), %s", static_cast<int32_t>(NumeroPaniere),
                            FLien->MessageErreurComplet()));
    return id;
  }

private:
  ILienIVarko* FLien;
};

}  // namespace

std::unique_ptr<IDepotDocumentsWeb> CreerDepotDocumentsWeb(ILienIVarko* Lien) {
  if (DataModuleBDDCommun().ModeAccesClient()) return std::make_unique<TDepotPlateformeWeb>();
  return std::make_unique<TDepotLienIVarko>(Lien);
}

struct TIntegrationEcrituresWeb::TEtat {
  // The web updates of an entry go out together once it is all in, however many it queued: none on its own.
  explicit TEtat(TKELDataBase& Web) : Lot(Web) { Lot.MaxRequetes = std::numeric_limits<int32_t>::max(); }
  TTransaction Lot;
  void EnvoyerLot() {
    Lot.MaxRequetes = 1000;
    try {
      Lot.Valider();
    } catch (...) {
      Lot.MaxRequetes = std::numeric_limits<int32_t>::max();
      throw;
    }
    Lot.MaxRequetes = std::numeric_limits<int32_t>::max();
  }
  std::set<std::string> Journaux, Comptes;
  std::unique_ptr<TKELTable> Ecritures, Lignes, Echeances;
  std::unique_ptr<TGestionCompteurHTJet> CompteursHT = std::make_unique<TGestionCompteurHTJet>();
  // The counters of the entry's third parties, kept up in memory and written only once the entry is in: a
  // failed entry leaves the dossier's counters as they were.
  std::vector<std::unique_ptr<TGestionCompteurHTJet>> CompteursEnAttente;
  void MettreDeCoteCompteursHT() {
    if (!CompteursHT->Actif()) return;
    auto meme = std::find_if(CompteursEnAttente.begin(), CompteursEnAttente.end(),
                             [&](const auto& c) { return c->CptCode() == CompteursHT->CptCode(); });
    if (meme != CompteursEnAttente.end()) *meme = std::move(CompteursHT);
    else CompteursEnAttente.push_back(std::move(CompteursHT));
    CompteursHT = std::make_unique<TGestionCompteurHTJet>();
  }
  // A third party met again in the same entry goes on from the counters the entry has raised already.
  void ReprendreCompteursHT(const std::string& Compte) {
    MettreDeCoteCompteursHT();
    auto meme = std::find_if(CompteursEnAttente.begin(), CompteursEnAttente.end(),
                             [&](const auto& c) { return c->CptCode() == Compte; });
    if (meme == CompteursEnAttente.end()) {
      CompteursHT->Charger(Compte);
      return;
    }
    CompteursHT = std::move(*meme);
    CompteursEnAttente.erase(meme);
    CompteursHT->First();
  }
  // Of the entry being copied: its month and year, and its lines (web code -> local code).
  int32_t Mois = 0, Annee = 0;
  std::vector<std::pair<int32_t, int32_t>> LignesCopiees;
  // Settings read once per run.
  bool Echeances_ = false, MultiHT = false, Analytique = false;
  std::optional<int32_t> ClassementDefaut;
  bool BalanceModifiee = false;
};

TIntegrationEcrituresWeb::TIntegrationEcrituresWeb(TKELDataBase& Web) : FWeb(Web), FEtat(std::make_unique<TEtat>(Web)) {}
TIntegrationEcrituresWeb::~TIntegrationEcrituresWeb() = default;

namespace {

// The record copy: a new local row takes every field the web row also has. A numbered key is left to the
// local table and read back once posted; with Lot, the web row learns it in its "_MDB" column. For an entry,
// Reference (when decided) becomes its ECR_GED, and the integration's marks (date, collaborator, status)
// are set on both sides.
int32_t CopierEnregistrementWeb(TKELDataSet& Source, TKELTable& Locale, const std::string& Cle,
                                const std::string& Parent, int32_t CodeParent, TTransaction* Lot,
                                const std::optional<std::string>& Reference = std::nullopt) {
  Locale.Append();
  for (const auto& champ : Locale.Fields()) {
    const std::string& nom = champ->FieldName();
    if (champ->DataType() == ftAutoInc) continue;
    TField* web = Source.FindField(nom);
    if (!web) continue;
    // An empty unit or account label, null included, is held as one blank.
    if ((nom == "LE_UNITE" || nom == "CPT_LIB") && (web->IsNull() || web->AsString().empty()))
      champ->SetAsString(" ");
    else if (web->IsNull())
      champ->Clear();
    else if (champ->DataType() == ftBoolean)
      champ->SetAsBoolean(web->AsInteger() != 0);
    else
      champ->SetValue(web->Value());
  }
  const bool ecriture = Locale.TableName() == "ECRITURE";
  if (ecriture && Lot) {
    const int32_t codeWeb = Source.FieldByName("ECR_CODE").AsInteger();
    const TDateTime aujourdhui = AujourdhuiIntegration();
    if (TField* ged = Locale.FindField("ECR_GED"); ged && Reference) {
      ged->SetAsString(*Reference);
      if (Source.FindField("ECR_GED"))
        Lot->ExecuterSQL(Format("UPDATE ECRITURE SET ECR_GED = %s WHERE (ECR_CODE = %d)", LitteralWebIntegration(*Reference),
                                codeWeb));
    }
    if (TField* ivolta = Locale.FindField("ECR_IVOLTA")) {
      ivolta->SetAsDateTime(aujourdhui);
      if (Source.FindField("ECR_IVOLTA"))
        Lot->ExecuterSQL(Format("UPDATE ECRITURE SET ECR_IVOLTA = %s WHERE (ECR_CODE = %d)",
                                KELBdd::TDateTimeToStr(aujourdhui), codeWeb));
    }
    TField* colSai = Locale.FindField("ECR_COL_SAI");
    TField* dateSai = Locale.FindField("ECR_DATE_SAI");
    if (colSai && dateSai) {
      const std::string collaborateur = CodeCollaborateur();
      colSai->SetAsString(collaborateur);
      dateSai->SetAsDateTime(aujourdhui);
      if (Source.FindField("ECR_COL_SAI") && Source.FindField("ECR_DATE_SAI"))
        Lot->ExecuterSQL(Format("UPDATE ECRITURE SET ECR_COL_SAI = %s, ECR_DATE_SAI = %s WHERE (ECR_CODE = %d)",
                                LitteralWebIntegration(collaborateur), KELBdd::TDateTimeToStr(aujourdhui), codeWeb));
    }
    if (TField* statut = Locale.FindField("ECR_STATUT")) {
      statut->SetAsInteger(5);
      if (Source.FindField("ECR_STATUT"))
        Lot->ExecuterSQL(Format("update ECRITURE set ECR_STATUT = %d where (ECR_CODE = %d)", 5, codeWeb));
    }
    if (TField* ref = Locale.FindField("ECR_REF")) ref->SetAsString("");
  }
  if (!Parent.empty()) Locale.FieldByName(Parent).SetAsInteger(CodeParent);
  Locale.Post();
  if (Cle.empty()) return 0;
  const int32_t code = Locale.FieldByName(Cle).AsInteger();
  if (Lot)
    Lot->ExecuterSQL(Format("UPDATE %s SET %s_MDB = %d WHERE (%s = %d)", Locale.TableName(), Cle, code, Cle,
                            Source.FieldByName(Cle).AsInteger()));
  return code;
}

// A journal or account the dossier lacks, copied from the web copy. True the first time the value is met.
bool AssurerReferenceWeb(TKELDataBase& Web, const std::string& Table, const std::string& Cle, const std::string& Valeur,
                         std::set<std::string>& Faits) {
  if (Faits.count(Valeur)) return false;
  if (!KELBdd::ExisteValeur("DB_D_COMPTA", Table, Cle, Valeur)) {
    auto web = KELBdd::CreerRequete(Web, Format("SELECT * FROM %s WHERE (%s = %s)", Table, Cle, LitteralWebIntegration(Valeur)));
    if (web->Eof()) throw EGestion(Format("\"%s\" absent de la table %s du dossier i-Praxova", Valeur, Table));
    auto locale = KELBdd::CreerTable("DB_D_COMPTA", Table, "PrimaryKey");
    CopierEnregistrementWeb(*web, *locale, "", "", 0, nullptr);
  }
  Faits.insert(Valeur);
  return true;
}

// An account that receives an entry of a reviewed period loses its review marks.
bool ReinitialiserRevisionCompteWeb(const std::string& Compte, TDateTime DateLigne) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT BAL_REV, COL_CODE_SUP FROM BALANCE WHERE (CPT_CODE = %s)",
                                                      LitteralLocalIntegration(Compte)));
  if (q->Eof()) return false;
  if (Trim(q->FieldByName("BAL_REV").AsString()) == "N" && Trim(q->FieldByName("COL_CODE_SUP").AsString()).empty())
    return false;
  const TDateTime reference = EstSituationIntermediaire() ? DateRevision() : FinExercice();
  if (reference < DateLigne) return false;
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE BALANCE SET BAL_REV = \"N\", COL_CODE_REV = \"\", COL_CODE_SUP = \"\" "
                                            "WHERE (CPT_CODE = %s)", LitteralLocalIntegration(Compte)));
  return true;
}

TDateTime DateLigneWeb(int32_t Annee, int32_t Mois, int32_t Jour) {
  TDateTime date = 0;
  if (!TryEncodeDate(Annee, Mois, Jour, date))
    throw EGestion(Format("Date de l'écriture invalide : %d/%d/%d", Jour, Mois, Annee));
  return date;
}

}  // namespace

void TIntegrationEcrituresWeb::Integrer(const std::set<int32_t>& ListeEcr) {
  TEtat& etat = *FEtat;
  if (Progression) {
    Progression->SetPositionBarreEcritures(0);
    Progression->SetMaxBarreEcritures(static_cast<int>(ListeEcr.size()));
  }
  etat.Echeances_ = GestionEcheancesActive();
  etat.MultiHT = GestionMultiHTActive();
  etat.Analytique = GestionAnalytiqueActive();
  std::vector<int32_t> codes;
  {
    auto q = KELBdd::CreerRequete(FWeb, "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_CODE_MDB = 0) OR (ECR_CODE_MDB IS NULL) "
                                        "ORDER BY JNL_CODE, ECR_CODE");
    for (q->First(); !q->Eof(); q->Next())
      if (ListeEcr.count(q->FieldByName("ECR_CODE").AsInteger())) codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  }
  etat.Ecritures = KELBdd::CreerTable("DB_D_COMPTA", "ECRITURE", "PrimaryKey");
  etat.Lignes = KELBdd::CreerTable("DB_D_COMPTA", "LIGNE_ECRITURE", "PrimaryKey");
  if (etat.Echeances_) etat.Echeances = KELBdd::CreerTable("DB_D_COMPTA", "ECHEANCE", "PrimaryKey");
  int position = 0;
  for (int32_t code : codes) {
    if (Progression) Progression->SetPositionBarreEcritures(++position);
    IntegrerEcriture(code);
  }
  if (etat.BalanceModifiee) {
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    std::vector<TKELTable*> tables;
    for (TKELTable* t : {compta.TableBALANCE(), compta.TableBALANCEBrute()})
      if (t && t->Active()) tables.push_back(t);
    if (!tables.empty()) KELBdd::RafraichirTables(tables);
  }
  if (etat.MultiHT) RemplacerAutresComptesHTWeb();
}

void TIntegrationEcrituresWeb::RemplacerAutresComptesHTWeb() {
  TTransaction& lot = FEtat->Lot;
  lot.Annuler(0);
  lot.CompatibiliteJET = false;
  lot.ExecuterSQL("delete from AUTRE_COMPTE_HT;");
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM AUTRE_COMPTE_HT ORDER BY CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE DESC");
  for (q->First(); !q->Eof(); q->Next())
    lot.ExecuterSQL(Format("insert into AUTRE_COMPTE_HT (cpt_code, ach_cpt_code, ach_frequence, ach_ordre) values(%s, %s, %d, %d)",
                           LitteralWebIntegration(q->FieldByName("CPT_CODE").AsString()),
                           LitteralWebIntegration(q->FieldByName("ACH_CPT_CODE").AsString()),
                           q->FieldByName("ACH_FREQUENCE").AsInteger(), q->FieldByName("ACH_ORDRE").AsInteger()));
  FEtat->EnvoyerLot();
  lot.CompatibiliteJET = true;
}

void TIntegrationEcrituresWeb::IntegrerEcriture(int32_t EcrCodeWeb) {
  TEtat& etat = *FEtat;
  int32_t codeLocal = 0;
  etat.Mois = etat.Annee = 0;
  etat.LignesCopiees.clear();
  etat.CompteursEnAttente.clear();
  std::string journal;
  etat.Lot.Annuler(0);
  // The basket document to move, and once moved its document-store id.
  struct TDocumentPaniere {
    int64_t Numero = -1;
    int32_t Classement = -1;
    TDateTime Date = 0;
    std::string Nom;
  };
  std::optional<TDocumentPaniere> document;
  int32_t classeEnGed = 0;
  try {
    auto ecriture = KELBdd::CreerRequete(FWeb, Format("SELECT * FROM ECRITURE WHERE (ECR_CODE = %d)", EcrCodeWeb));
    journal = ecriture->FieldByName("JNL_CODE").AsString();
    etat.Mois = ecriture->FieldByName("ECR_MOIS").AsInteger();
    etat.Annee = ecriture->FieldByName("ECR_ANNEE").AsInteger();
    AssurerReferenceWeb(FWeb, "JOURNAL", "JNL_CODE", journal, etat.Journaux);
    std::string typeJournal;
    int32_t nature = 0;
    {
      auto jnl = KELBdd::CreerRequete(FWeb, Format("SELECT JNL_TYPE, JNL_NATURE FROM JOURNAL WHERE (JNL_CODE = %s)",
                                                   LitteralWebIntegration(journal)));
      if (!jnl->Eof()) {
        typeJournal = Trim(jnl->FieldByName("JNL_TYPE").AsString());
        nature = jnl->FieldByName("JNL_NATURE").AsInteger();
      }
    }
    // The basket document: moved into the document store, or dropped when the collaborator said so.
    std::optional<std::string> reference;
    const int64_t numero = NumeroDocumentPaniere(ecriture->FieldByName("ECR_GED").AsString());
    if (numero >= 0 && ListeSupIVarko.count(EcrCodeWeb)) {
      reference = std::string();
    } else if (numero >= 0) {
      // The line that names the document: the entry's first one.
      auto ligne = KELBdd::CreerRequete(
          FWeb, Format("select ligne_ecriture.le_jour, ligne_ecriture.le_piece, ligne_ecriture.cpt_code, "
                       "(ligne_ecriture.le_deb_org - ligne_ecriture.le_cre_org) as MT_TTC, compte.cpt_lib from "
                       "LIGNE_ECRITURE ligne_ecriture left join COMPTE compte on ligne_ecriture.cpt_code = compte.cpt_code "
                       "where (ligne_ecriture.ecr_code = %d) order by ligne_ecriture.le_ordre",
                       EcrCodeWeb));
      if (ligne->Eof()) throw EGestion("Écriture sans ligne");
      int32_t classement = DataModuleBDDCompta().ArbogedIdJournal(journal);
      if (classement == -1) {
        if (!etat.ClassementDefaut)
          etat.ClassementDefaut = PlanClassementModeAuto("CSAI") ? ArbogedIdPlanClassement("CSAI") : -1;
        classement = *etat.ClassementDefaut;
      }
      const TDateTime date = DateLigneWeb(etat.Annee, etat.Mois, ligne->FieldByName("le_jour").AsInteger());
      std::string nom;
      ConstruireNomDocument(journal, ligne->FieldByName("le_piece").AsString(), "", ligne->FieldByName("cpt_code").AsString(),
                            ligne->FieldByName("cpt_lib").AsString(), date, ligne->FieldByName("MT_TTC").AsCurrency(),
                            ecriture->FieldByName("ECR_MON").AsString(), "", nom);
      if (!Depot)
        throw EGestion(Format("Erreur lors du transfert du document dans la GED (DocID = %d), %s", static_cast<int32_t>(numero),
                              "aucun lien de dépôt de documents"));
      document = TDocumentPaniere{numero, classement, date, nom};
    }
    codeLocal = CopierEnregistrementWeb(*ecriture, *etat.Ecritures, "ECR_CODE", "", 0, &etat.Lot, reference);
    CopierLignes(EcrCodeWeb, codeLocal, typeJournal == "P", nature == 1 || nature == 2);
    // The analytic splits go in before the web learns the local codes: a failure there leaves the entry
    // pending as a whole.
    if (etat.Analytique) CopierAnalytique();
    if (document) {
      // The move cannot be taken back: it comes once everything of the entry that can fail is in, so that a
      // failure before it leaves the document in the basket.
      classeEnGed = Depot->TransfererEnGed(document->Numero, document->Classement, document->Date, document->Nom);
      const std::string ged = Format("GED;%d", classeEnGed);
      if (!etat.Ecritures->FindKey({Variant(codeLocal)}))
        throw EGestion(Format("Écriture %d introuvable après sa copie", codeLocal));
      KELBdd::EditerEnreg(*etat.Ecritures);
      etat.Ecritures->FieldByName("ECR_GED").SetAsString(ged);
      KELBdd::ValiderOuAnnulerEnreg(*etat.Ecritures);
      etat.Lot.ExecuterSQL(Format("UPDATE ECRITURE SET ECR_GED = %s WHERE (ECR_CODE = %d)", LitteralWebIntegration(ged), EcrCodeWeb));
    }
    etat.EnvoyerLot();
    FIntegrees.emplace_back(EcrCodeWeb, codeLocal);
  } catch (const std::exception& e) {
    std::string message = e.what();
    if (classeEnGed > 0) {
      // The document has left the basket for the store: the web entry learns where it went at once, so that
      // the entry, pending again, is integrated later with its document instead of asking the basket for it.
      const std::string ged = Format("GED;%d", classeEnGed);
      try {
        KELBdd::ExecuterSQL(FWeb, Format("UPDATE ECRITURE SET ECR_GED = %s WHERE (ECR_CODE = %d)", LitteralWebIntegration(ged),
                                         EcrCodeWeb));
        message += Format(" (le document %lld de la panière est classé dans la GED sous %s, l'écriture web y renvoie)",
                          static_cast<long long>(document->Numero), ged);
      } catch (const std::exception& w) {
        message += Format(" (le document %lld de la panière est classé dans la GED sous %s, ce que l'écriture web n'a pas "
                          "pu noter : %s)",
                          static_cast<long long>(document->Numero), ged, w.what());
      }
    }
    FErreurs.push_back(Format("Erreur dans la récupération de l'écriture : (EcrCode = %d) Journal : \"%s\" du %d/%d Message : %s",
                              EcrCodeWeb, journal, etat.Mois, etat.Annee, message));
    etat.Lot.Annuler(0);
    for (TKELTable* t : {etat.Ecritures.get(), etat.Lignes.get(), etat.Echeances.get()})
      if (t && t->State() != dsBrowse) t->Cancel();
    // What this entry made is undone row by row: its lines never reached the balance, and the entry
    // deletion's checks (blocked journal, web copy) must not keep a half-copied entry.
    if (codeLocal > 0) {
      try {
        const std::string lignes = Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d)", codeLocal);
        KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM ANALYTIQUE WHERE LE_CODE IN (" + lignes + ")");
        if (etat.Echeances) KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM ECHEANCE WHERE LE_CODE IN (" + lignes + ")");
        KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d)", codeLocal));
        KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM ECRITURE WHERE (ECR_CODE = %d)", codeLocal));
        std::vector<TKELTable*> tables{etat.Ecritures.get(), etat.Lignes.get()};
        if (etat.Echeances) tables.push_back(etat.Echeances.get());
        KELBdd::RafraichirTables(tables);
      } catch (const std::exception& s) {
        FErreurs.push_back(s.what());
      }
    }
    if (etat.CompteursHT->Actif()) etat.CompteursHT->Raz();
    etat.CompteursEnAttente.clear();
    return;
  }
  // The entry is in: its counters are written. A failure there costs the counters only, and says so.
  for (const auto& compteurs : etat.CompteursEnAttente) {
    try {
      compteurs->Enregistrer();
    } catch (const std::exception& e) {
      FErreurs.push_back(Format("Compteurs des comptes HT du compte \"%s\" non enregistrés (EcrCode = %d) : %s",
                                compteurs->CptCode(), EcrCodeWeb, e.what()));
    }
  }
  etat.CompteursEnAttente.clear();
}

void TIntegrationEcrituresWeb::CopierLignes(int32_t EcrCodeWeb, int32_t EcrCodeLocal, bool JournalP, bool NatureAchatVente) {
  TEtat& etat = *FEtat;
  if (etat.MultiHT) etat.CompteursHT->Raz();
  auto lignes = KELBdd::CreerRequete(FWeb, Format("SELECT * FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) ORDER BY LE_ORDRE", EcrCodeWeb));
  for (lignes->First(); !lignes->Eof(); lignes->Next()) {
    const std::string compte = lignes->FieldByName("CPT_CODE").AsString();
    if (AssurerReferenceWeb(FWeb, "COMPTE", "CPT_CODE", compte, etat.Comptes))
      if (ReinitialiserRevisionCompteWeb(compte, DateLigneWeb(etat.Annee, etat.Mois, lignes->FieldByName("LE_JOUR").AsInteger())))
        etat.BalanceModifiee = true;
    const int32_t leWeb = lignes->FieldByName("LE_CODE").AsInteger();
    const int32_t leLocal = CopierEnregistrementWeb(*lignes, *etat.Lignes, "LE_CODE", "ECR_CODE", EcrCodeLocal, &etat.Lot);
    etat.LignesCopiees.emplace_back(leWeb, leLocal);
    if (etat.Echeances && EstCompteTiers(compte)) {
      auto echeances = KELBdd::CreerRequete(FWeb, Format("SELECT * FROM ECHEANCE WHERE (LE_CODE = %d)", leWeb));
      for (echeances->First(); !echeances->Eof(); echeances->Next())
        CopierEnregistrementWeb(*echeances, *etat.Echeances, "ECH_CODE", "LE_CODE", leLocal, &etat.Lot);
    }
    if (JournalP && etat.MultiHT && NatureAchatVente) {
      if (EstCompteTiers(compte)) {
        etat.ReprendreCompteursHT(compte);
      } else if (etat.CompteursHT->Actif() && EstCompteHT(compte)) {
        etat.CompteursHT->Incrementer(compte);
      }
    }
  }
  if (etat.MultiHT) etat.MettreDeCoteCompteursHT();
}

void TIntegrationEcrituresWeb::CopierAnalytique() {
  const bool hierarchique = AnalytiqueHierarchique();
  for (const auto& [leWeb, leLocal] : FEtat->LignesCopiees) {
    auto ana = KELBdd::CreerRequete(FWeb, Format("SELECT * FROM ANALYTIQUE WHERE (LE_CODE = %d)", leWeb));
    for (ana->First(); !ana->Eof(); ana->Next()) {
      const std::string n1 = ana->FieldByName("ANA_N1").AsString(), n2 = ana->FieldByName("ANA_N2").AsString(),
                        n3 = ana->FieldByName("ANA_N3").AsString();
      std::string requete;
      if (hierarchique)
        requete = Format("select sec_lib from SECTION_ANA where (SEC_N1 = %s) and (SEC_N2 = %s) and (SEC_N3 = %s)",
                         LitteralWebIntegration(n1), LitteralWebIntegration(n2), LitteralWebIntegration(n3));
      else if (!Trim(n3).empty())
        requete = Format("select sec_lib from SECTION_ANA where %s = %s", "SEC_N3", LitteralWebIntegration(n3));
      else if (!Trim(n2).empty())
        requete = Format("select sec_lib from SECTION_ANA where %s = %s", "SEC_N2", LitteralWebIntegration(n2));
      else
        requete = Format("select sec_lib from SECTION_ANA where %s = %s", "SEC_N1", LitteralWebIntegration(n1));
      std::string libelle = "Section créée automatiquement";
      if (auto section = KELBdd::CreerRequete(FWeb, requete); !section->Eof())
        libelle = section->FieldByName("sec_lib").AsString();
      CreerSectionsAnaManquantes(libelle, n1, n2, n3);
      KELBdd::ExecuterSQL(
          "DB_D_COMPTA",
          Format("INSERT INTO ANALYTIQUE (ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV, LE_CODE, ANA_N1, ANA_N2, ANA_N3) "
                 "VALUES (%.2f, %.2f, %.2f, %.2f, %d, %s, %s, %s)",
                 ana->FieldByName("ANA_DEB_ORG").AsFloat(), ana->FieldByName("ANA_CRE_ORG").AsFloat(),
                 ana->FieldByName("ANA_DEB_PIV").AsFloat(), ana->FieldByName("ANA_CRE_PIV").AsFloat(), leLocal,
                 LitteralLocalIntegration(n1), LitteralLocalIntegration(n2), LitteralLocalIntegration(n3)));
    }
  }
}

}  // namespace kel
