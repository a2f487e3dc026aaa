// The synchronisation journal of the web copy (see IntegrationWeb.h).
#include "dossier/web/IntegrationWeb.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/EGestion.h"
#include "foundation/KELListes.h"
#include "dossier/UtilitairesBanque.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELLog.h"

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

void TJournalSynchroWeb::RejouerSaisies() {
  std::vector<int32_t> faites;
  for (const TLigneSynchro& l : Lire("SELECT * FROM SYNCHRO_ENREG WHERE (SE_FONC_CODE = 'CSAI') ORDER BY SE_CODE"))
    if (Rejouer(l)) faites.push_back(l.SE_CODE);
  Supprimer(faites);
}

void TJournalSynchroWeb::Appliquer(const TChoixJournalWeb& Choix) {
  if (!FWeb.Connected()) return;
  std::vector<int32_t> faites;
  for (const TLigneSynchro& l : Lire("SELECT * FROM SYNCHRO_ENREG WHERE SE_FONC_CODE <> 'CIRB' ORDER BY SE_CODE ASC")) {
    bool garder = false;
    if (l.SE_FONC_CODE == "CPLC") {
      if (Choix.ListeRef.count(l.SE_COMMENTAIRE)) garder = !Rejouer(l);
    } else if (l.SE_FONC_CODE == "CCOR") {
      const int32_t code = CodeEcritureJournal(l.SE_COMMENTAIRE);
      if (code > 0 && Choix.ListeSupEcrCoche.count(code)) {
        // A deletion that does not go through is told and its row kept, not dropped as if done.
        const TErreurEcriture erreur = SupprimerEcriture(code, true, false, {}, true, false, false, false);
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

}  // namespace

struct TIntegrationEcrituresWeb::TEtat {
  explicit TEtat(TKELDataBase& Web) : Lot(Web) {}
  TTransaction Lot;
  std::set<std::string> Journaux, Comptes;
  std::unique_ptr<TKELTable> Ecritures, Lignes;
};

TIntegrationEcrituresWeb::TIntegrationEcrituresWeb(TKELDataBase& Web) : FWeb(Web), FEtat(std::make_unique<TEtat>(Web)) {}
TIntegrationEcrituresWeb::~TIntegrationEcrituresWeb() = default;

namespace {

// The record copy: a new local row takes every field the web row also has. A numbered key is left to the
// local table and read back once posted; KeyWeb/Lot: the web row learns it in its "_MDB" column.
int32_t CopierEnregistrementWeb(TKELDataSet& Source, TKELTable& Locale, const std::string& Cle,
                                const std::string& Parent, int32_t CodeParent, TTransaction* Lot) {
  Locale.Append();
  for (const auto& champ : Locale.Fields()) {
    const std::string& nom = champ->FieldName();
    if (champ->DataType() == ftAutoInc) continue;
    TField* web = Source.FindField(nom);
    if (!web) continue;
    if (web->IsNull())
      champ->Clear();
    else if (champ->DataType() == ftBoolean)
      champ->SetAsBoolean(web->AsInteger() != 0);
    else if ((nom == "LE_UNITE" || nom == "CPT_LIB") && web->AsString().empty())
      champ->SetAsString(" ");
    else
      champ->SetValue(web->Value());
  }
  const bool ecriture = Locale.TableName() == "ECRITURE";
  if (ecriture && Lot) {
    const int32_t codeWeb = Source.FieldByName("ECR_CODE").AsInteger();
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

// A journal or account the dossier lacks, copied from the web copy.
void AssurerReferenceWeb(TKELDataBase& Web, const std::string& Table, const std::string& Cle, const std::string& Valeur,
                         std::set<std::string>& Faits) {
  if (Faits.count(Valeur)) return;
  if (!KELBdd::ExisteValeur("DB_D_COMPTA", Table, Cle, Valeur)) {
    auto web = KELBdd::CreerRequete(Web, Format("SELECT * FROM %s WHERE (%s = %s)", Table, Cle, LitteralWebIntegration(Valeur)));
    if (web->Eof()) throw EGestion(Format("\"%s\" absent de la table %s du dossier i-Praxova", Valeur, Table));
    auto locale = KELBdd::CreerTable("DB_D_COMPTA", Table, "PrimaryKey");
    CopierEnregistrementWeb(*web, *locale, "", "", 0, nullptr);
  }
  Faits.insert(Valeur);
}

}  // namespace

void TIntegrationEcrituresWeb::Integrer(const std::set<int32_t>& ListeEcr) {
  std::vector<int32_t> codes;
  {
    auto q = KELBdd::CreerRequete(FWeb, "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_CODE_MDB = 0) OR (ECR_CODE_MDB IS NULL) "
                                        "ORDER BY JNL_CODE, ECR_CODE");
    for (q->First(); !q->Eof(); q->Next())
      if (ListeEcr.count(q->FieldByName("ECR_CODE").AsInteger())) codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  }
  FEtat->Ecritures = KELBdd::CreerTable("DB_D_COMPTA", "ECRITURE", "PrimaryKey");
  FEtat->Lignes = KELBdd::CreerTable("DB_D_COMPTA", "LIGNE_ECRITURE", "PrimaryKey");
  for (int32_t code : codes) IntegrerEcriture(code);
}

void TIntegrationEcrituresWeb::IntegrerEcriture(int32_t EcrCodeWeb) {
  TEtat& etat = *FEtat;
  int32_t codeLocal = 0, mois = 0, annee = 0;
  std::string journal;
  etat.Lot.Annuler(0);
  try {
    auto ecriture = KELBdd::CreerRequete(FWeb, Format("SELECT * FROM ECRITURE WHERE (ECR_CODE = %d)", EcrCodeWeb));
    journal = ecriture->FieldByName("JNL_CODE").AsString();
    mois = ecriture->FieldByName("ECR_MOIS").AsInteger();
    annee = ecriture->FieldByName("ECR_ANNEE").AsInteger();
    AssurerReferenceWeb(FWeb, "JOURNAL", "JNL_CODE", journal, etat.Journaux);
    codeLocal = CopierEnregistrementWeb(*ecriture, *etat.Ecritures, "ECR_CODE", "", 0, &etat.Lot);
    auto lignes = KELBdd::CreerRequete(FWeb, Format("SELECT * FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) ORDER BY LE_ORDRE", EcrCodeWeb));
    for (lignes->First(); !lignes->Eof(); lignes->Next()) {
      AssurerReferenceWeb(FWeb, "COMPTE", "CPT_CODE", lignes->FieldByName("CPT_CODE").AsString(), etat.Comptes);
      CopierEnregistrementWeb(*lignes, *etat.Lignes, "LE_CODE", "ECR_CODE", codeLocal, &etat.Lot);
    }
    etat.Lot.Valider();
    FIntegrees.emplace_back(EcrCodeWeb, codeLocal);
  } catch (const std::exception& e) {
    FErreurs.push_back(Format("Erreur dans la récupération de l'écriture : (EcrCode = %d) Journal : \"%s\" du %d/%d Message : %s",
                              EcrCodeWeb, journal, mois, annee, e.what()));
    etat.Lot.Annuler(0);
    if (etat.Ecritures->State() != dsBrowse) etat.Ecritures->Cancel();
    if (etat.Lignes->State() != dsBrowse) etat.Lignes->Cancel();
    // What this entry made is undone row by row: its lines never reached the balance, and the entry
    // deletion's checks (blocked journal, web copy) must not keep a half-copied entry.
    if (codeLocal > 0) {
      try {
        KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d)", codeLocal));
        KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM ECRITURE WHERE (ECR_CODE = %d)", codeLocal));
        KELBdd::RafraichirTables({etat.Ecritures.get(), etat.Lignes.get()});
      } catch (const std::exception& s) {
        FErreurs.push_back(s.what());
      }
    }
  }
}

}  // namespace kel
