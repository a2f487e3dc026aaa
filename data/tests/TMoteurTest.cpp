// The test engine.
#include "data/tests/TMoteurTest.h"

#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

// Goes straight to Instructions: no dialect adaptation and no buffering, even while a "MySQL"
// block is active. Only Ecrire chooses between the buffer and the record.
int32_t TMoteurTest::Executer(const std::string& Requete) {
  Instructions.push_back(Requete);
  return 0;
}

// The lines are added after what Liste already holds, and the result counts those added: two lines
// in ResultatsServeur give 2 even when Liste held others before.
int32_t TMoteurTest::Executer(const std::string& Requete, TStringList& Liste) {
  Instructions.push_back(Requete);
  Liste.insert(Liste.end(), ResultatsServeur.begin(), ResultatsServeur.end());
  return static_cast<int32_t>(ResultatsServeur.size());
}

void TMoteurTest::AdapterRequete(std::string& Requete) {
  // Names other than "MySQL" and "SQLite" take the Jet adaptation, the default name included.
  if (FNomMoteur == "MySQL") AdapterRequeteMySQL(Requete, true);
  else if (FNomMoteur == "SQLite") AdapterRequeteSQLite(Requete);
  else AdapterRequeteJet(Requete);
}

void TMoteurTest::ChargerResultat(TKELDataSet& DataSet, bool) {
  // The flag is raised before Open, so opening and filling both run under it, and it is lowered on
  // the failing path too; otherwise the dataset would stay in feeding mode after a row that does
  // not load.
  DataSet.EnAlimentation = true;
  try {
    if (!DataSet.Active()) DataSet.Open();
    for (const TLigne& ligne : Lignes) {
      DataSet.Append();
      for (const auto& [colonne, valeur] : ligne) AttribuerValeurChamp(DataSet.FieldByName(colonne), valeur);
      DataSet.Post();
    }
  } catch (...) {
    DataSet.EnAlimentation = false;
    throw;
  }
  DataSet.EnAlimentation = false;
  // The rows serve a single load: a second SELECT finds none unless the test sets Lignes again. A
  // failed load does not reach this line and keeps them.
  Lignes.clear();
}

std::string TMoteurTest::FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) {
  DerniereAnnee = Annee;
  DernierMois = Mois;
  DernierJour = Jour;
  // The choice rests on the three numbers, not on DateHeure: 0, 0, 0 gives the time alone between
  // # signs, while a single non-zero part is enough for the full date and time.
  return "#" + FormatDateTime(Annee == 0 && Mois == 0 && Jour == 0 ? "hh:nn:ss" : "yyyy-mm-dd hh:nn:ss", DateHeure) + "#";
}

void TMoteurTest::DebutBlocTransactionnel() {
  // Thrown before the activation, so a refused begin leaves the block inactive.
  if (EchouerDebutBloc) throw TKELDALException("database is locked");
  ActiverBlocTransactionnel();
}

void TMoteurTest::FinBlocTransactionnel() {
  // The block is deactivated on both paths. When the end fails, the exception goes on to the
  // caller and statements not yet sent stay in Tampon.
  try {
    if (EchouerFinBloc) throw TKELDALException("database is locked");
    while (!Tampon.Vide()) EnvoyerBloc();
  } catch (...) {
    DesactiverBlocTransactionnel();
    throw;
  }
  DesactiverBlocTransactionnel();
}

void TMoteurTest::AnnulerBlocTransactionnel() {
  // Drops only what still waits; batches already sent remain in Lots and TaillesLots.
  Tampon.Vider();
  DesactiverBlocTransactionnel();
}

// Sends one batch, not the whole buffer. Setting appliquees to n reports each statement of the
// batch as applied.
void TMoteurTest::EnvoyerBloc() {
  Tampon.EnvoyerBloc([this](const std::string& lot, size_t n, size_t& appliquees) {
    Lots.push_back(lot);
    TaillesLots.push_back(n);
    appliquees = n;
  });
}

void TMoteurTest::OuvrirConnexion() {
  // Checked before the count, so NbOuvertures holds successful openings only.
  if (EchouerOuverture) throw TKELDALException("Connexion refusée par le serveur de test !");
  ++NbOuvertures;
}

void TMoteurTest::FermerConnexion() {
  // Counted before the check below, so a close refused for waiting statements counts as well. The
  // refusal leaves Tampon untouched: ending the block and closing again succeeds.
  ++NbFermetures;
  if (FNomMoteur == "MySQL" && !Tampon.Vide()) {
    const TKELDataBase* base = KELDataBaseReliee();
    throw TKELDALException::CreateFmt("%s - %d transactions n'ont pas été envoyées au serveur de données !",
                                      base != nullptr ? base->DatabaseName() : std::string(),
                                      static_cast<int>(Tampon.Count()));
  }
}

void TMoteurTest::CreerTable(bool, TMemTable&, TKELDataSet& Destination) {
  Instructions.push_back("CreerTable " + Destination.NomTable(false));
}

void TMoteurTest::DetruireTable(TKELDataSet& DataSet) { Ecrire("DROP TABLE " + DataSet.NomTable(false)); }

void TMoteurTest::OuvrirTable(TKELDataSet& DataSet) {
  ExecuterSQL(DataSet, ConstruireRequeteSelect(DataSet, "", true), false, false, false, false);
}

void TMoteurTest::ViderTable(const std::string& Table) { Ecrire("DELETE FROM " + Table); }

void TMoteurTest::Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  // The mirror is served first, from the same values; if it throws, this engine records nothing.
  if (BlocSynchronisationActif()) KELDatabaseSynchro()->Moteur()->EnvoyerRequeteInsert(DataSet, ValeurChamps);
  ExecuterSQL(DataSet, ConstruireRequeteInsert(DataSet, ValeurChamps), false, false, false, false);
}

void TMoteurTest::Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies,
                           const TStringList& ChampsClePrimaireModifies, const TValeursChamps& ModifiesValeurChamps) {
  ExecuterSQL(DataSet, ConstruireRequeteUpdate(DataSet, ChampsModifies, ModifiesValeurChamps, ChampsClePrimaireModifies),
              false, false, false, false);
}

void TMoteurTest::Supprimer(TKELDataSet& DataSet) {
  ExecuterSQL(DataSet, ConstruireRequeteDelete(DataSet), false, false, false, false);
}

void TMoteurTest::EnvoyerRequete(const std::string& Requete) {
  // The mirror gets the text as the caller wrote it, before this engine's dialect changes it; the
  // adaptation below works on a copy.
  if (BlocSynchronisationActif()) KELDatabaseSynchro()->Moteur()->EnvoyerRequete(Requete);
  std::string requete = Requete;
  AdapterRequete(requete);
  Ecrire(requete);
}

void TMoteurTest::EnvoyerRequeteParametree(const TKELQueryInfos& QueryInfos) { Ecrire(QueryInfos.Chaine); }

void TMoteurTest::ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants, bool,
                              bool, bool) {
  // The first word decides: "  select * from T" gives "SELECT". With no space, find returns npos
  // and substr keeps the whole text.
  std::string ordre = Trim(Requete);
  ordre = UpperCase(ordre.substr(0, ordre.find(' ')));
  if (ordre == "SELECT") {
    // Recorded at once even in a "MySQL" block: a SELECT neither joins the buffer nor sends what
    // waits there.
    Instructions.push_back(Requete);
    AlimenterDataSet(DataSet, CreerChampsPersistants);
    return;
  }
  Ecrire(Requete);
}

int32_t TMoteurTest::ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete, bool) {
  ExecuterSQL(DataSet, Requete, false, false, false, false);
  return 0;
}

void TMoteurTest::RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                        const TValeursChamps& ValeursCle) {
  ExecuterSQL(DataSet, ConstruireRequeteDetail(DataSet, ChampsCle, ValeursCle), false, false, false, false);
}

void TMoteurTest::RecupererEnregistrements(TKELDataSet& DataSet, TMemTable&, const std::string& ChampsClePrimaire,
                                           const TStringList& ValeurClesPrimaires) {
  ExecuterSQL(DataSet, ConstruireRequeteRecuperation(DataSet, ChampsClePrimaire, ValeurClesPrimaires), false, false,
              false, false);
}

TMemTable* TMoteurTest::ObtenirDataSetReference(TKELDataSet&, const std::string&) { return nullptr; }

bool TMoteurTest::BaseDeDonneesExiste(const std::string&) { return true; }

void TMoteurTest::ObtenirListeTables(TStringList& Liste) { Liste.push_back("TABLE_MOTEUR"); }

bool TMoteurTest::ChargerEnregistrement(TKELDataSet&, const std::string&, const TValeursChamps&) { return false; }

Variant TMoteurTest::ObtenirValeurChamp(TKELDataSet&, TMemTable&, int32_t, int32_t) { return Variant(); }

void TMoteurTest::Configurer(const TConfigurationMoteur& Valeur) { Configuration = Valeur; }

void TMoteurTest::Ecrire(const std::string& Requete) {
  // With "MySQL" in a block, statements reach Lots and never Instructions. The test for a full
  // buffer follows each addition, so 650 short writes send two batches of 300 and leave 50 for the
  // end of the block.
  if (FNomMoteur == "MySQL" && BlocTransactionnelActif()) {
    Tampon.Ajouter(Requete);
    if (Tampon.Plein()) EnvoyerBloc();
    return;
  }
  Instructions.push_back(Requete);
}

}  // namespace kel
