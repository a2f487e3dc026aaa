// Shared helpers of the maintenance rules (see OutilsMaintenance.h).
#include "assets/maintenance/OutilsMaintenance.h"

#include <exception>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "data/U_KELDAL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// A column as a number (0 when empty); some archive amounts are stored as text.
double Nombre(const TLigne& L, const std::string& Champ) {
  const auto it = L.find(Champ);
  if (it == L.end()) return 0;
  const Variant& v = it->second;
  if (v.Est<bool>()) return v.Lire<bool>() ? 1 : 0;
  if (v.Est<int64_t>()) return static_cast<double>(v.Lire<int64_t>());
  if (v.Est<double>()) return v.Lire<double>();
  if (v.Est<Currency>()) return v.Lire<Currency>().EnDouble();
  double d = 0;
  if (v.Est<std::string>() && TryStrToFloat(v.Lire<std::string>(), d)) return d;
  return 0;
}
std::string Texte(const TLigne& L, const std::string& Champ) {
  const auto it = L.find(Champ);
  return it == L.end() ? std::string() : KELVariant::ConvertirEnChaine(it->second);
}

TKELTable& Table(TKELTable* T) {
  if (!T->Active()) T->Open();
  return *T;
}

// Every column of the current row.
TLigne LireLigne(TKELTable& T) {
  TLigne l;
  for (int i = 0; i < T.FieldCount(); ++i) {
    const TField& f = *T.Fields()[i];
    if (f.FieldKind() == fkData) l[f.FieldName()] = f.Value();
  }
  return l;
}

// The rows of an asset in a table, each with its columns.
std::vector<TLigne> LignesImmo(TKELTable& T, const std::string& ImNum) {
  std::vector<TLigne> lignes;
  KELBdd::RafraichirTables({&T});
  for (T.First(); !T.Eof(); T.Next())
    if (T.FieldByName("IM_NUM").AsString() == ImNum) lignes.push_back(LireLigne(T));
  return lignes;
}

// Appends a row with these columns (an auto-increment key is left to the store).
void AjouterLigne(TKELTable& T, const TLigne& L) {
  KELBdd::AjouterEnreg(T);
  for (const auto& [champ, valeur] : L) {
    TField* f = T.FindField(champ);
    if (f != nullptr && f->DataType() != ftAutoInc && f->FieldKind() == fkData) f->SetValue(valeur);
  }
  KELBdd::ValiderOuAnnulerEnreg(T);
}

// Rewrites, row by row in table order, the asset's rows with Modifier.
void ModifierLignes(TKELTable& T, const std::string& ImNum, const std::function<void(TKELTable&)>& Modifier) {
  for (T.First(); !T.Eof(); T.Next()) {
    if (T.FieldByName("IM_NUM").AsString() != ImNum) continue;
    KELBdd::EditerEnreg(T);
    Modifier(T);
    KELBdd::ValiderOuAnnulerEnreg(T);
  }
}

void SupprimerLignesImmo(TKELTable& T, const std::string& ImNum) {
  // An asset's own row goes through the database's relations, its dependent rows with it. The dependent tables
  // have no relations of their own, and the archives no key the relations could name a row by: by statement.
  if (T.TableName() != "IMMOBILISATIONS") {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_IMMO", "DELETE FROM " + T.TableName() + " WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(ImNum);
    q->ExecSQL();
    KELBdd::RafraichirTables({&T});
    return;
  }
  KELBdd::RafraichirTables({&T});
  T.First();
  while (!T.Eof()) {
    if (T.FieldByName("IM_NUM").AsString() == ImNum)
      KELBdd::SupprimerEnreg(T);
    else
      T.Next();
  }
}

void RestaurerLignes(TKELTable& T, const std::string& ImNum, const std::vector<TLigne>& Lignes) {
  SupprimerLignesImmo(T, ImNum);
  for (const TLigne& l : Lignes) AjouterLigne(T, l);
}

void EcrireColonnes(TKELTable& T, const TLigne& L) {
  for (const auto& [c, v] : L) {
    TField* f = T.FindField(c);
    if (f != nullptr && c != "IM_NUM" && f->DataType() != ftAutoInc && f->FieldKind() == fkData) f->SetValue(v);
  }
}

bool QuestionMessage(const std::string& Message) {
  return AfficherMessage(Message, mtWarning, mbYesNo, 0, mbYes) == mrYes;
}

void Information(const std::string& Message) { AfficherMessage(Message, mtInformation, mbOKSeul); }
void Avertissement(const std::string& Message) { AfficherMessage(Message, mtWarning, mbOKSeul); }

void TJournalAnnulation::Annuler() noexcept {
  for (auto it = FEtapes.rbegin(); it != FEtapes.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception&) {
      // The other steps are still taken back; the operation's failure is what the user is told.
    }
  }
  FEtapes.clear();
}

bool EcrireOperation(const std::string& Operation, const std::function<void(TJournalAnnulation&)>& Ecrire) {
  TJournalAnnulation journal;
  std::string erreur;
  {
    TTransactionEcriture transaction(DataModuleBDDImmo().DatabaseD_IMMO());
    const bool transactionOuverte = transaction.Ouverte();
    try {
      Ecrire(journal);
      transaction.Valider();
      return true;
    } catch (const std::exception& e) {
      erreur = e.what();
    }
    transaction.Annuler();
    if (!transactionOuverte) journal.Annuler();
  }
  DataModuleBDDImmo().Rafraichir();
  AfficherMessage(Operation + " : l'écriture a échoué, rien n'a été enregistré.\r\n" + erreur, mtError, mbOKSeul);
  return false;
}

}  // namespace kel
