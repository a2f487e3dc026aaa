// The dossier banks list (see ListeBanquesDossier.h).
#include "dossier/admin/ListeBanquesDossier.h"

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

std::string LitteralListe(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

void EditerListe(TMemTable& t) {
  if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
}

int32_t DefautDossier(const TMemTable& Dossier) {
  const TField& f = Dossier.FieldByName("BQE_CODE");
  return f.IsNull() ? 0 : f.AsInteger();
}

}  // namespace

TListeBanquesDossier::TListeBanquesDossier() : FTable(std::make_unique<TMemTable>()) {
  FTable->SetName("kbmMemTableBanque");
  TFieldDefs& d = FTable->FieldDefs();
  d.Add("BQE_CODE", ftInteger);
  d.Add("BQE_LIB", ftString, 50);
  d.Add("BQE_DEF", ftBoolean);
  d.Add("BQE_CAB_CODE", ftString, 10);
  d.Add("BQE_DOS_CODE", ftString, 10);
  d.Add("BQE_ETAB", ftString, 5);
  d.Add("BQE_GUICHET", ftString, 5);
  d.Add("BQE_CPT", ftString, 11);
  FTable->Open();
  // The lists mark the default bank with a tick and show nothing for the others.
  FTable->FieldByName("BQE_DEF").OnGetText = [](TField& Champ, std::string& Texte, bool Affichage) {
    const bool defaut = !Champ.IsNull() && Champ.AsBoolean();
    Texte = Affichage ? (defaut ? "✓" : "") : Champ.AsString();
  };
}

TListeBanquesDossier::~TListeBanquesDossier() = default;

void TListeBanquesDossier::Vider() {
  FDossiersLus.clear();
  FTable->SetFiltered(false);
  while (!FTable->IsEmpty()) {
    FTable->First();
    FTable->Delete();
  }
}

void TListeBanquesDossier::Remplir(const TMemTable& Dossier) {
  const std::string cab = Dossier.FieldByName("CAB_CODE").AsString(), dos = Dossier.FieldByName("DOS_CODE").AsString();
  if (FDossiersLus.insert(cab + ";" + dos).second) {
    FTable->SetFiltered(false);
    const int32_t defaut = DefautDossier(Dossier);
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             "DB_C_COMMUN", "SELECT BQE_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT FROM BANQUE WHERE CAB_CODE = " +
                                LitteralListe(cab) + " AND DOS_CODE = " + LitteralListe(dos));
         !q->Eof(); q->Next()) {
      FTable->Append();
      FTable->FieldByName("BQE_CODE").SetAsInteger(q->FieldByName("BQE_CODE").AsInteger());
      for (const char* c : {"BQE_LIB", "BQE_ETAB", "BQE_GUICHET", "BQE_CPT"})
        FTable->FieldByName(c).SetAsString(q->FieldByName(c).AsString());
      FTable->FieldByName("BQE_DEF").SetAsBoolean(q->FieldByName("BQE_CODE").AsInteger() == defaut);
      FTable->FieldByName("BQE_CAB_CODE").SetAsString(cab);
      FTable->FieldByName("BQE_DOS_CODE").SetAsString(dos);
      FTable->Post();
    }
  }
  FTable->SetFilter("BQE_CAB_CODE = " + LitteralListe(cab) + " AND BQE_DOS_CODE = " + LitteralListe(dos));
  FTable->SetFiltered(true);
}

void TListeBanquesDossier::BasculerDefaut(TMemTable& Dossier) {
  if (FTable->IsEmpty()) return;
  const int32_t choisie = FTable->FieldByName("BQE_CODE").AsInteger();
  const bool retirer = DefautDossier(Dossier) == choisie;
  EditerListe(Dossier);
  Dossier.FieldByName("BQE_CODE").SetAsInteger(retirer ? 0 : choisie);
  for (FTable->First(); !FTable->Eof(); FTable->Next()) {
    const bool defaut = !retirer && FTable->FieldByName("BQE_CODE").AsInteger() == choisie;
    if (FTable->FieldByName("BQE_DEF").AsBoolean() == defaut) continue;
    FTable->Edit();
    FTable->FieldByName("BQE_DEF").SetAsBoolean(defaut);
    FTable->Post();
  }
  FTable->Locate("BQE_CODE", {Variant(choisie)}, {});
}

void TListeBanquesDossier::Ajoutee(TMemTable& Dossier, const TBanqueListe& Banque) {
  const bool premiere = DefautDossier(Dossier) == 0;
  FTable->Append();
  FTable->FieldByName("BQE_CODE").SetAsInteger(Banque.Code);
  FTable->FieldByName("BQE_LIB").SetAsString(Banque.Libelle);
  FTable->FieldByName("BQE_ETAB").SetAsString(Banque.Etab);
  FTable->FieldByName("BQE_GUICHET").SetAsString(Banque.Guichet);
  FTable->FieldByName("BQE_CPT").SetAsString(Banque.Compte);
  FTable->FieldByName("BQE_CAB_CODE").SetAsString(Dossier.FieldByName("CAB_CODE").AsString());
  FTable->FieldByName("BQE_DOS_CODE").SetAsString(Dossier.FieldByName("DOS_CODE").AsString());
  FTable->FieldByName("BQE_DEF").SetAsBoolean(premiere);
  FTable->Post();
  if (!premiere) return;
  EditerListe(Dossier);
  Dossier.FieldByName("BQE_CODE").SetAsInteger(Banque.Code);
}

void TListeBanquesDossier::Modifiee(const TBanqueListe& Banque) {
  if (!FTable->Locate("BQE_CODE", {Variant(Banque.Code)}, {})) return;
  FTable->Edit();
  FTable->FieldByName("BQE_LIB").SetAsString(Banque.Libelle);
  FTable->FieldByName("BQE_ETAB").SetAsString(Banque.Etab);
  FTable->FieldByName("BQE_GUICHET").SetAsString(Banque.Guichet);
  FTable->FieldByName("BQE_CPT").SetAsString(Banque.Compte);
  FTable->Post();
}

namespace {

std::string ClauseReleves(const std::string& CodeCab, const std::string& CodeDos, const std::string& Etab,
                          const std::string& Guichet, const std::string& Compte) {
  return " WHERE CAB_CODE = " + LitteralListe(CodeCab) + " AND DOS_CODE = " + LitteralListe(CodeDos) +
         " AND KEL_BQBAN = " + LitteralListe(Etab) + " AND KEL_BQGUI = " + LitteralListe(Guichet) +
         " AND KEL_BQCPT = " + LitteralListe(Compte);
}

// The accounting commons opened for the time of an operation when they were not.
class TCommunsComptaOuverts {
public:
  TCommunsComptaOuverts() {
    TKELDataBase& base = KELBdd::ObtenirBase("DB_C_COMPTA");
    if (base.Connected()) return;
    DataModuleBDDCompta().OuvrirCommun(false);
    FOuverts = true;
  }
  ~TCommunsComptaOuverts() {
    if (!FOuverts) return;
    try {
      DataModuleBDDCompta().FermerCommun();
    } catch (const std::exception&) {
      // Closing again is tidying: the operation's own outcome stands.
    }
  }

private:
  bool FOuverts = false;
};

}  // namespace

int32_t TListeBanquesDossier::NombreReleves(const std::string& CodeCab, const std::string& CodeDos, const std::string& Etab,
                                            const std::string& Guichet, const std::string& Compte) {
  return KELBdd::CompterNbEnregRequete("DB_C_COMPTA",
                                       "SELECT KEL_BQBAN FROM KEL_BANQUE" + ClauseReleves(CodeCab, CodeDos, Etab, Guichet, Compte));
}

bool TListeBanquesDossier::Supprimer(TMemTable& Dossier, const std::function<bool(const std::string& Question)>& Confirmer) {
  if (FTable->IsEmpty()) return false;
  const int32_t code = FTable->FieldByName("BQE_CODE").AsInteger();
  const std::string cab = Dossier.FieldByName("CAB_CODE").AsString(), dos = Dossier.FieldByName("DOS_CODE").AsString(),
                    etab = FTable->FieldByName("BQE_ETAB").AsString(), guichet = FTable->FieldByName("BQE_GUICHET").AsString(),
                    compte = FTable->FieldByName("BQE_CPT").AsString();
  TCommunsComptaOuverts communs;
  const bool releves = NombreReleves(cab, dos, etab, guichet, compte) > 0;
  if (!Confirmer(releves ? QuestionReleves : "Êtes-vous sûr ?")) return false;
  {
    // The statements and the bank go together: a failure of either leaves both.
    TTransactionEcriture compta(KELBdd::ObtenirBase("DB_C_COMPTA"));
    if (releves)
      KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE" + ClauseReleves(cab, dos, etab, guichet, compte));
    TTransactionEcriture commun(KELBdd::ObtenirBase("DB_C_COMMUN"));
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM BANQUE WHERE BQE_CODE = " + std::to_string(code));
    commun.Valider();
    compta.Valider();
  }
  if (DefautDossier(Dossier) == code) {
    EditerListe(Dossier);
    Dossier.FieldByName("BQE_CODE").SetAsInteger(0);
  }
  if (FTable->Locate("BQE_CODE", {Variant(code)}, {})) FTable->Delete();
  return true;
}

}  // namespace kel
