// The core of the SQL builder: the base node (text generation guarded against a node that contains itself,
// and the sending through the engine of a named database), the operator, connector and sort texts, the
// value term with its engine-dependent writing (Jet parameters, literals for the others), and the union.
#include "data/sql/TSQL.h"

#include <cstdint>

#include "data/U_KELDAL.h"
#include "data/engines/LitterauxSQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

template <class E, size_t N>
std::string TexteDeTable(const char* const (&Table)[N], E Valeur) {
  const auto i = static_cast<size_t>(Valeur);
  return i < N ? Table[i] : "";
}

// The line breaks of the generators go; those inside a quoted value stay, as part of the value.
std::string RetirerSautsLigne(const std::string& Texte) {
  std::string r;
  r.reserve(Texte.size());
  litteraux::TLitteral litteral;
  for (const char c : Texte) {
    const bool dansLitteral = litteral.Lire(c);
    if (!dansLitteral && (c == '\r' || c == '\n')) continue;
    r += c;
  }
  return r;
}

}  // namespace

std::string SQLOperatorText(TSQLOperator Op) {
  static const char* const Textes[] = {" = ",    " <> ",       " > ",       " < ",           " >= ", " <= ",
                                       " Like ", " Not Like ", " Is Null ", " Is Not Null ", " In ", " Not In "};
  return TexteDeTable(Textes, Op);
}

std::string SQLConnectorText(TSQLConnector Connector) {
  static const char* const Textes[] = {" And ", " Or ", " , ", " "};
  return TexteDeTable(Textes, Connector);
}

std::string SQLSortText(TSQLSort Sort) {
  static const char* const Textes[] = {" ", " Asc ", " Desc "};
  return TexteDeTable(Textes, Sort);
}

// ---- TSQL ------------------------------------------------------------------------------------------------

std::shared_ptr<TSQL> TSQL::Ancre() { return FDetenteur != nullptr ? FDetenteur->Ancre() : FSoi.lock(); }

std::string TSQL::GetSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  if (FEnGeneration) throw ESQLBuilderException("Une requête SQL ne peut pas se contenir elle-même !");
  FEnGeneration = true;
  try {
    std::string texte = GenererSQL(pMoteur, pTables, pValues);
    FEnGeneration = false;
    return texte;
  } catch (...) {
    FEnGeneration = false;
    throw;
  }
}

std::string TSQL::Texte(const SQLRef<ISQL>& Noeud, TKELDAL* pMoteur, TStringList& pTables,
                        std::vector<TChampValeur>& pValues) {
  return Noeud ? Noeud->GetSQL(pMoteur, pTables, pValues) : std::string();
}

bool TSQL::MoteurJet(const TKELDAL* pMoteur) { return pMoteur != nullptr && pMoteur->NomMoteur() == "Jet"; }

bool TSQL::FamilleMySQL(const TKELDAL* pMoteur) {
  if (pMoteur == nullptr) return false;
  if (pMoteur->NomMoteur() == "MySQL") return true;
  const auto* distant = dynamic_cast<const IKELMoteurWebService*>(pMoteur);
  return distant != nullptr && distant->GetBaseMySQL();
}

bool TSQL::MoteurDistantNonMySQL(const TKELDAL* pMoteur) {
  const auto* distant = dynamic_cast<const IKELMoteurWebService*>(pMoteur);
  return distant != nullptr && !distant->GetBaseMySQL();
}

void TSQL::Executer(const std::string& pDatabaseName) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(pDatabaseName);
  if (base == nullptr) throw Exception(Format("La database %s n'existe pas !", pDatabaseName));
  TKELDAL* moteur = base->Moteur();
  if (moteur == nullptr) throw TKELDALException(Format("Aucun moteur d'attribué pour %s !", base->Name()));

  TKELQueryInfos infos;
  std::string texte = RetirerSautsLigne(NoeudEnvoye().GetSQL(moteur, infos.Tables, infos.ChampsValeurs));
  // MySQL reads a backslash inside a literal as an escape: doubled, it stays the character it is.
  if (FamilleMySQL(moteur)) texte = StringReplace(texte, "\\", "\\\\", rfReplaceAll);
  infos.Chaine = texte;

  moteur->SetRequeteDejaAdaptee(true);
  try {
    if (MoteurJet(moteur) || moteur->NomMoteur() == "MySQL") {
      moteur->EnvoyerRequeteParametree(infos);
    } else if (auto* distant = dynamic_cast<IKELMoteurWebService*>(moteur)) {
      distant->EnvoyerRequeteSansAdaptation(texte);
    } else {
      moteur->EnvoyerRequete(texte);
    }
  } catch (...) {
    moteur->SetRequeteDejaAdaptee(false);
    throw;
  }
  moteur->SetRequeteDejaAdaptee(false);

  if (KELLog::EstActive()) {
    KELLog::Ecrire("KELQueryBuilder",
                   Format("KELQueryBuilder.%s (moteur : %s) -> %s", "Executer", moteur->NomMoteur(), texte));
  }
}

// ---- TSQLClause ------------------------------------------------------------------------------------------

std::string TSQLClause::TexteOwner(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  if (Owner() == nullptr) return std::string();
  return Owner()->GetSQL(pMoteur, pTables, pValues) + SautLigneSQL;
}

// ---- TSQLValue -------------------------------------------------------------------------------------------

TSQLValue::TSQLValue(Variant pValue, const std::string& pColumn) {
  // A parameter name is made of letters, digits and "_": the column "COMPTE.CPT_CODE" of a join gives the
  // parameter "COMPTE_CPT_CODE", where ":COMPTE.CPT_CODE" would end the name at the dot and break the text.
  FValue.Parametre = pColumn;
  for (char& c : FValue.Parametre) {
    const bool admis = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!admis) c = '_';
  }
  FValue.Champ = pColumn;
  FValue.Valeur = std::move(pValue);
}

SQLRef<ISQLValue> TSQLValue::Nouvelle(const Variant& pValue, const std::string& pColumn) {
  return Creer<TSQLValue>(pValue, pColumn);
}

std::string TSQLValue::TexteExpression(const Variant& pValue, TKELDAL* pMoteur) {
  TStringList tables;
  std::vector<TChampValeur> valeurs;
  return Nouvelle(pValue)->Expression()->GetSQL(pMoteur, tables, valeurs);
}

SQLRef<ISQLValue> TSQLValue::Like(TSQLLikeOperator pOp) {
  FLikeOp = pOp;
  FIsLike = true;
  return Ref<ISQLValue>(this);
}

std::string TSQLValue::DecorationLike(const std::string& Texte) const {
  if (!FIsLike) return Texte;
  switch (FLikeOp) {
    case loStarting:
      return Texte + "%";
    case loEnding:
      return "%" + Texte;
    case loContaining:
      return "%" + Texte + "%";
    default:
      return Texte;
  }
}

std::string TSQLValue::FonctionCasse(const TKELDAL* pMoteur) const {
  if (FamilleMySQL(pMoteur)) return FCase == vcUpper ? "UPPER(" : "LOWER(";
  return FCase == vcUpper ? "UCASE(" : "LCASE(";
}

std::string TSQLValue::UniqueParameterName(const std::vector<TChampValeur>& pValues, const std::string& Name) {
  std::string nom = Name;
  for (;;) {
    bool pris = false;
    for (const TChampValeur& v : pValues) {
      if (UpperCase(v.Parametre) == UpperCase(nom)) {
        pris = true;
        break;
      }
    }
    if (!pris) return nom;

    const size_t souligne = nom.rfind('_');
    int32_t n = -1;
    if (souligne != std::string::npos && souligne + 1 < nom.size() && !TryStrToInt(nom.substr(souligne + 1), n)) n = -1;
    if (n == -1) {
      nom += "_0";
      continue;
    }
    const std::string ancien = "_" + std::to_string(n);
    const std::string nouveau = "_" + std::to_string(static_cast<int64_t>(n) + 1);
    const size_t p = nom.find(ancien);
    // A number not written in its plain form ("_01", "_+1") is not found as "_1": the suffix itself is
    // replaced, so that the name always changes and the search ends.
    if (p != std::string::npos)
      nom.replace(p, ancien.size(), nouveau);
    else
      nom = nom.substr(0, souligne) + nouveau;
  }
}

std::string TSQLValue::GenererSQL(TKELDAL* pMoteur, TStringList&, std::vector<TChampValeur>& pValues) {
  const Variant& valeur = FValue.Valeur;
  const bool texte = valeur.Est<std::string>();

  if (MoteurJet(pMoteur) && !FValue.Champ.empty() && !FIsExpression) {
    FValue.Parametre = UniqueParameterName(pValues, FValue.Parametre);
    TChampValeur parametre = FValue;
    // The Jet engine compares the parameter as it is: the like pattern travels in its value.
    if (texte) parametre.Valeur = DecorationLike(valeur.Lire<std::string>());
    pValues.push_back(std::move(parametre));
    const std::string nom = ":" + FValue.Parametre;
    return texte && AvecCasse() ? FonctionCasse(pMoteur) + nom + ")" : nom;
  }

  if (valeur.Est<VarDate>()) {
    const TDateTime d = valeur.Lire<VarDate>().Valeur;
    TFormatSettings reglages;
    reglages.DateSeparator = '/';
    reglages.TimeSeparator = ':';
    if (d == 0 && !MoteurDistantNonMySQL(pMoteur)) return "'0000-00-00 00:00:00'";
    const char* format = FamilleMySQL(pMoteur) ? "yyyy-mm-dd hh:nn:ss" : "dd/mm/yyyy hh:nn:ss";
    return "'" + FormatDateTime(format, d, reglages) + "'";
  }

  std::string s = KELVariant::ConvertirEnChaine(valeur);
  if (s.empty() && !FIsExpression) return "''";
  if (valeur.EstNonAssigne() || valeur.EstNull()) return "Null";
  if (valeur.Est<double>() || valeur.Est<Currency>()) return StringReplace(s, ",", ".", rfReplaceAll);
  if (!texte) return s;
  if (FIsColumn || FIsExpression) return AvecCasse() ? FonctionCasse(pMoteur) + s + ")" : s;
  s = QuotedStr(DecorationLike(s));
  return AvecCasse() ? FonctionCasse(pMoteur) + s + ")" : s;
}

// ---- TSQLUnion -------------------------------------------------------------------------------------------

std::string TSQLUnion::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  // The blanks around the keyword keep it apart from its neighbours once the line breaks are gone.
  return std::string(FUnionType == utUnionAll ? " Union All" : " Union") + SautLigneSQL + " " +
         Texte(FUnionSQL, pMoteur, pTables, pValues);
}

std::string TSQLUnion::TexteUnions(const std::vector<SQLRef<ISQLUnion>>& Unions, TKELDAL* pMoteur, TStringList& pTables,
                                   std::vector<TChampValeur>& pValues) {
  std::string r;
  for (const auto& u : Unions) r += SautLigneSQL + Texte(u, pMoteur, pTables, pValues);
  return r;
}

}  // namespace kel
