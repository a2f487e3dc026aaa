// TKELDAL: engine classes, linking, name quoting, the generic adaptation pipelines (and the choice of the
// statement ExecuterSQL runs), the write-block mark and the synchronisation mirror. The generated
// statements, value literals and the loading steps the engines share are in TKELDALSQL.cpp.
#include "data/TKELDAL.h"

#include <map>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/KELAdaptationSQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

std::map<TGenreMoteur, TTypeMoteurKEL::TFabrique>& FabriquesMoteurs() {
  static std::map<TGenreMoteur, TTypeMoteurKEL::TFabrique> fabriques;
  return fabriques;
}

// Position of the first occurrence of a text, letters a-z compared without case.
size_t PositionSansCasse(const std::string& Texte, const std::string& Cherche) {
  return UpperCase(Texte).find(UpperCase(Cherche));
}

}  // namespace

// ---- Engine classes ----------------------------------------------------------------------------------------

TTypeMoteurKEL TTypeMoteurKEL::DeGenre(TGenreMoteur Genre) { return TTypeMoteurKEL(Genre, TFabrique()); }

void TTypeMoteurKEL::Enregistrer(TGenreMoteur Genre, TFabrique Fabrique) {
  FabriquesMoteurs()[Genre] = std::move(Fabrique);
}

TTypeMoteurKEL::TFabrique TTypeMoteurKEL::Enregistree(TGenreMoteur Genre) {
  auto it = FabriquesMoteurs().find(Genre);
  return it != FabriquesMoteurs().end() ? it->second : TFabrique();
}

std::string TTypeMoteurKEL::NomClasse() const {
  switch (FGenre) {
    case gmJet: return "TKELMoteurJet";
    case gmMySQL: return "TKELMoteurMySQL";
    case gmSQLite: return "TKELMoteurSQLite";
    case gmWebService: return "TKELMoteurWebService";
  }
  return std::string();
}

std::unique_ptr<TKELDAL> TTypeMoteurKEL::Creer() const {
  TFabrique fabrique = FFabrique;
  if (!fabrique) {
    auto it = FabriquesMoteurs().find(FGenre);
    if (it != FabriquesMoteurs().end()) fabrique = it->second;
  }
  std::unique_ptr<TKELDAL> moteur = fabrique ? fabrique() : nullptr;
  if (!moteur) {
    throw TKELDALException::CreateFmt("Le moteur \"%s\" n'est pas disponible dans cette version !", NomClasse());
  }
  return moteur;
}

// ---- Lifecycle ---------------------------------------------------------------------------------------------

TKELDAL::TKELDAL() = default;

TKELDAL::~TKELDAL() { TKELDataBase::OublierMoteur(this); }

const Variant& TEnregistrementLu::Valeur(const std::string& Colonne) const {
  static const Variant Vide = Variant::Null();
  if (!Trouve) return Vide;
  for (size_t i = 0; i < Colonnes.size() && i < Valeurs.size(); ++i)
    if (dal::MemeTexte(Colonnes[i], Colonne)) return Valeurs[i];
  return Vide;
}

bool TKELDAL::LireEnregistrement(const std::string&, TEnregistrementLu&) { return false; }

void TKELDAL::PartagerConnexion(TKELDAL& Reference) {
  (void)Reference;
  throw TKELDALException::CreateFmt("Le moteur \"%s\" ne peut pas partager une connexion MySQL !", Name());
}

void TKELDAL::AdapterRequeteGeneree(std::string& Requete) { KELAdaptationSQL::RemplacerConditionNull(Requete); }

// ---- Names -------------------------------------------------------------------------------------------------

bool TKELDAL::EstMoteurMySQL() const { return NomMoteur() == "MySQL"; }

std::string TKELDAL::NomTableMotReserve(const std::string& NomTable) const {
  const auto* distant = dynamic_cast<const IKELMoteurWebService*>(this);
  if (EstMoteurMySQL() || (distant != nullptr && distant->GetBaseMySQL())) return "`" + NomTable + "`";
  return "[" + NomTable + "]";
}

std::string TKELDAL::NomChampMotReserve(const std::string& NomChamp) const {
  const auto* distant = dynamic_cast<const IKELMoteurWebService*>(this);
  if (EstMoteurMySQL() || (distant != nullptr && distant->GetConnecte() && distant->GetBaseMySQL())) {
    return "`" + NomChamp + "`";
  }
  return "[" + NomChamp + "]";
}

// ---- Adaptation --------------------------------------------------------------------------------------------

void TKELDAL::AdapterRequeteJet(std::string& Requete) {
  // The engine reads the patterns again (the Jet files' storage step, the server of a remote engine): Jet's
  // escapes stay for it to turn into their characters.
  KELAdaptationSQL::RemplacerConditionLike(Requete, false, true);
  KELAdaptationSQL::RemplacerConcat(Requete);
  KELAdaptationSQL::RemplacerConditionNull(Requete);
}

void TKELDAL::AdapterRequeteSQLite(std::string& Requete) {
  KELAdaptationSQL::RemplacerConditionLike(Requete, true);
  KELAdaptationSQL::RemplacerConditionNull(Requete);
}

void TKELDAL::AdapterRequeteMySQL(std::string& Requete, bool TraduireJet) {
  if (TraduireJet) Jet2MySQL::Transformer(Requete);
  if (FGestionCaractereEchappement) Jet2MySQL::GererCaractereEchappement(Requete);
  Requete = Trim(Requete);
  if (Requete.empty() || KELBdd::ExtraireOrdre(Requete) != "SELECT") return;

  // Columns of different tables that share a name (E.CODE, L.CODE) get distinct aliases, so that the
  // result has two columns named after them instead of two columns CODE.
  size_t parentheses = 0;
  while (parentheses < Requete.size() && Requete[parentheses] == '(') ++parentheses;
  std::string reste = Requete.substr(parentheses);
  const size_t blanc = reste.find(' ');
  if (blanc == std::string::npos) return;
  reste.erase(0, blanc + 1);
  const size_t from = PositionSansCasse(reste, " FROM ");
  if (from == std::string::npos) return;
  std::string liste = Trim(reste.substr(0, from));
  const std::string suite = Trim(reste.substr(from));
  if (liste.find('.') == std::string::npos) return;

  struct TCandidat {
    std::string Texte;
    size_t Insertion;
  };
  std::vector<TCandidat> candidats;
  int niveau = 0;
  size_t debut = 0;
  for (size_t i = 0; i <= liste.size(); ++i) {
    const char c = i < liste.size() ? liste[i] : ',';
    if (c == '(') ++niveau;
    else if (c == ')') --niveau;
    if (c != ',' || (niveau > 0 && i < liste.size())) continue;
    const std::string element = liste.substr(debut, i - debut);
    debut = i + 1;
    if (element.find('(') != std::string::npos) continue;
    const std::string texte = Trim(element);
    if (texte.find('.') == std::string::npos || PositionSansCasse(texte, " AS ") != std::string::npos ||
        texte.find('*') != std::string::npos) {
      continue;
    }
    candidats.push_back({texte, i});
  }
  auto colonne = [](const std::string& t) { return UpperCase(t.substr(t.find('.') + 1)); };
  std::vector<const TCandidat*> retenus;
  for (const TCandidat& c : candidats) {
    for (const TCandidat& autre : candidats) {
      if (&autre != &c && colonne(autre.Texte) == colonne(c.Texte)) {
        retenus.push_back(&c);
        break;
      }
    }
  }
  if (retenus.size() < 2) return;
  size_t decalage = 0;
  for (const TCandidat* c : retenus) {
    const std::string alias = " AS " + QuotedStr(c->Texte);
    liste.insert(c->Insertion + decalage, alias);
    decalage += alias.size();
  }
  Requete = std::string(parentheses, '(') + "SELECT " + liste + " " + suite;
}

std::string TKELDAL::RequeteAExecuter(TKELDataSet& DataSet, const std::string& Requete, bool Forcer,
                                      const std::string& Trace) {
  if ((DataSet.ClassName() != "TKELQuery" || DataSet.RequestLive()) && !Forcer) return Requete;
  std::string adaptee = Requete;
  AdapterRequete(adaptee);
  if (Trim(adaptee) == Trim(Requete)) return Requete;
  KELLog::Ecrire(Trace, SansBlancsFinaux(adaptee));
  return adaptee;
}

std::string TKELDAL::RequeteOuvertureQuery(const std::string& Requete) {
  std::string adaptee = Requete;
  AdapterRequete(adaptee);
  std::string texte = Trim(adaptee) == Trim(Requete) ? Requete : std::move(adaptee);
  AdapterRequeteGeneree(texte);
  return texte;
}

// ---- Databases -----------------------------------------------------------------------------------------------

TKELDataBase* TKELDAL::Base(TKELDataSet* DataSet) const {
  TKELDataBase* base = DataSet != nullptr ? DataSet->DataBase() : nullptr;
  return base != nullptr ? base : KELDataBaseReliee();
}

// ---- Write block and mirror ------------------------------------------------------------------------------

void TKELDAL::ActiverBlocTransactionnel() {
  if (FBlocTransactionnelActif) throw TKELDALException("Bloc transactionnel est déjà actif !");
  FBlocTransactionnelActif = true;
}

void TKELDAL::ActiverBlocSynchronisation() {
  if (!EstMoteurMySQL()) return;
  if (FBlocSynchronisationActif) throw TKELDALException("Le bloc de synchronisation est déjà actif !");
  if (!FKELDatabaseSynchro) throw TKELDALException("La base de synchronisation n'a pas été renseignée !");
  FBlocSynchronisationActif = true;
  FKELDatabaseSynchro->DebutBlocTransactionnel(false);
}

void TKELDAL::DesactiverBlocSynchronisation() {
  if (!EstMoteurMySQL() || !FKELDatabaseSynchro) return;
  if (!FBlocSynchronisationActif) throw TKELDALException("Le bloc de synchronisation n'est pas activé !");
  FBlocSynchronisationActif = false;
  FKELDatabaseSynchro->FinBlocTransactionnel();
}

void TKELDAL::DefinirKELDatabaseSynchro(std::unique_ptr<TKELDataBase> Miroir) {
  FKELDatabaseSynchro = std::move(Miroir);
}

}  // namespace kel
