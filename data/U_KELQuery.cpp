// TKELQuery: statement reading (normalisation, parameters, tables named), opening and running through
// the engine, and the writes of a live query.
#include "data/U_KELQuery.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/engines/LitterauxSQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Words that are never table names, even when a structure file declares a table of that name.
constexpr const char* MotsCles[] = {"IN", "ON", "INNER", "JOIN", "LEFT", "RIGHT", "HAVING", "UNION"};

bool EstMotCle(const std::string& Mot) {
  for (const char* m : MotsCles) {
    if (Mot == m) return true;
  }
  return false;
}

// A parameter name runs over letters, digits, "_" and the bytes of non-ASCII characters, so that a name
// ends where SQL goes on (":P)" or ":P=1") and ":P" is never the beginning of ":P2".
bool EstCaractereNom(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Walks a statement and calls Parametre(position, name) for each ":NAME" outside quoted literals, and
// Texte(text) for everything else ("::" is passed on as it is).
template <typename FTexte, typename FParametre>
void ParcourirParametres(const std::string& Requete, FTexte Texte, FParametre Parametre) {
  litteraux::TLitteral litteral;
  size_t i = 0;
  while (i < Requete.size()) {
    const char c = Requete[i];
    if (litteral.Ouvert == 0 && c == ':') {
      if (i + 1 < Requete.size() && Requete[i + 1] == ':') {
        Texte(std::string_view(Requete).substr(i, 2));
        i += 2;
        continue;
      }
      size_t fin = i + 1;
      while (fin < Requete.size() && EstCaractereNom(Requete[fin])) ++fin;
      if (fin > i + 1) {
        Parametre(Requete.substr(i + 1, fin - i - 1), std::string_view(Requete).substr(i, fin - i));
        i = fin;
        continue;
      }
    }
    litteral.Lire(c);
    Texte(std::string_view(Requete).substr(i, 1));
    ++i;
  }
}

// The SQL literal of a parameter's value, by the parameter's type. A date, time or date-time takes the
// engine's own literal when the engine is known, the one its writes store a date field with: as the text of the
// date it would reach a server that reads no "05/03/2024" as a date (MariaDB), or one that compares it as text.
std::string LitteralParametre(const TParam& P, TKELDAL* Moteur) {
  const Variant& v = P.Value();
  const TFieldType type = P.DataType();
  if (Moteur != nullptr && (type == ftDate || type == ftTime || type == ftDateTime)) {
    if (v.EstNull() || v.EstNonAssigne()) return "NULL";
    // A text is read as a date (or refused): it never becomes SQL.
    TDateTime d = v.Est<VarDate>() ? v.Lire<VarDate>().Valeur : StrToDateTime(Trim(P.AsString()));
    if (type == ftDate) d = static_cast<double>(static_cast<int64_t>(d));
    int annee = 0, mois = 0, jour = 0;
    if (type != ftTime && static_cast<int64_t>(d) != 0) DecodeDate(d, annee, mois, jour);
    return Moteur->FormaterDateHeure(static_cast<uint16_t>(annee), static_cast<uint16_t>(mois),
                                     static_cast<uint16_t>(jour), d);
  }
  switch (type) {
    case ftUnknown:
      throw TKELDALException::CreateFmt("Le type de paramètre du champ \"%s\" n'est pas affecté !", P.Name());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftBytes:
    case ftVarBytes: {
      // Written as it is: a text value must therefore be a whole number, or it would become SQL, and a real
      // keeps "." as its decimal mark (a "," would split it into two values).
      if (v.Est<std::string>()) return std::to_string(StrToInt64(Trim(v.Lire<std::string>())));
      if (v.Est<double>()) return KELValSQL::Double(v.Lire<double>());
      if (v.Est<Currency>()) return KELValSQL::Monnaie(v.Lire<Currency>());
      return P.AsString();
    }
    case ftBoolean: {
      if (v.Est<std::string>()) {
        const std::string t = UpperCase(Trim(v.Lire<std::string>()));
        if (t != "TRUE" && t != "FALSE") {
          throw EConvertError(Format("'%s' n'est pas une valeur booléenne correcte", v.Lire<std::string>()));
        }
        return KELBooleen::ConvertirEnChaine(t == "TRUE");
      }
      return P.AsString();
    }
    case ftFloat: {
      // Every digit of a real is kept (read through a currency amount it would keep four decimals).
      if (v.Est<double>()) return KELValSQL::Double(v.Lire<double>());
      return KELValSQL::Double(StrToFloat(P.AsString()));
    }
    case ftCurrency:
    case ftBCD:
      if (v.Est<Currency>()) return KELValSQL::Monnaie(v.Lire<Currency>());
      return KELValSQL::Monnaie(StrToCurr(P.AsString()));
    default:
      return KELValSQLJet::Instance().Texte(P.AsString());
  }
}

// Position of the first occurrence of Cherche in Texte, letters a-z compared without case: compared in place,
// without the upper-case copies of the statement that every query's scan made again and again.
size_t ChercherSansCasse(std::string_view Texte, std::string_view Cherche) {
  const auto majuscule = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  const auto trouve = std::search(Texte.begin(), Texte.end(), Cherche.begin(), Cherche.end(),
                                  [&](char a, char b) { return majuscule(a) == majuscule(b); });
  return trouve == Texte.end() && !Cherche.empty() ? std::string::npos : static_cast<size_t>(trouve - Texte.begin());
}

// The text after the first FROM, up to the first of the ends found (in the order given), else to the end.
std::string ApresFrom(const std::string& S, std::initializer_list<const char*> Fins) {
  const size_t from = ChercherSansCasse(S, "FROM");
  if (from == std::string::npos) return std::string();
  std::string reste = S.substr(from + 4);
  for (const char* fin : Fins) {
    const size_t p = ChercherSansCasse(reste, fin);
    if (p != std::string::npos) return reste.substr(0, p);
  }
  return reste;
}

// A handler put back for the duration of a step run with the dataset's events suspended.
template <typename E> class TEvenementRendu {
public:
  TEvenementRendu(E& Evenement, const E& Sauve) : FEvenement(Evenement) { FEvenement = Sauve; }
  ~TEvenementRendu() { FEvenement = nullptr; }
  TEvenementRendu(const TEvenementRendu&) = delete;
  TEvenementRendu& operator=(const TEvenementRendu&) = delete;

private:
  E& FEvenement;
};

}  // namespace

// ---- Parameters ---------------------------------------------------------------------------------------------

void TParam::SetValue(const Variant& Valeur) {
  if (FDataType == ftUnknown) {
    if (Valeur.Est<std::string>()) FDataType = ftString;
    else if (Valeur.Est<int64_t>()) FDataType = ftInteger;
    else if (Valeur.Est<double>()) FDataType = ftFloat;
    else if (Valeur.Est<Currency>()) FDataType = ftCurrency;
    else if (Valeur.Est<bool>()) FDataType = ftBoolean;
    else if (Valeur.Est<VarDate>()) FDataType = ftDateTime;
  }
  FValue = Valeur;
}

void TParam::SetAsString(const std::string& Valeur) {
  FDataType = ftString;
  FValue = Valeur;
}

void TParam::SetAsInteger(int32_t Valeur) {
  FDataType = ftInteger;
  FValue = Variant(static_cast<int64_t>(Valeur));
}

void TParam::SetAsFloat(double Valeur) {
  FDataType = ftFloat;
  FValue = Valeur;
}

void TParam::SetAsCurrency(Currency Valeur) {
  FDataType = ftCurrency;
  FValue = Valeur;
}

void TParam::SetAsBoolean(bool Valeur) {
  FDataType = ftBoolean;
  FValue = Valeur;
}

void TParam::SetAsDate(TDateTime Valeur) {
  FDataType = ftDate;
  FValue = VarDate{Valeur};
}

void TParam::SetAsDateTime(TDateTime Valeur) {
  FDataType = ftDateTime;
  FValue = VarDate{Valeur};
}

std::string TParam::AsString() const { return KELVariant::ConvertirEnChaine(FValue); }

TParam& TParams::operator[](int Index) {
  if (Index < 0 || Index >= Count()) throw ERangeError(Format("Index de liste hors limites (%d)", Index));
  return FListe[static_cast<size_t>(Index)];
}

const TParam& TParams::operator[](int Index) const { return const_cast<TParams&>(*this)[Index]; }

TParam* TParams::FindParam(const std::string& Nom) {
  for (TParam& p : FListe) {
    if (dal::MemeTexte(p.Name(), Nom)) return &p;
  }
  return nullptr;
}

TParam& TParams::ParamByName(const std::string& Nom) {
  if (TParam* p = FindParam(Nom)) return *p;
  throw EDatabaseError(Format("Paramètre '%s' non trouvé", Nom));
}

TParam& TParams::CreateParam(TFieldType DataType, const std::string& Nom) {
  if (TParam* p = FindParam(Nom)) return *p;
  FListe.emplace_back(Nom, DataType);
  return FListe.back();
}

void TParams::AssignValues(const TParams& Source) {
  for (const TParam& s : Source.FListe) {
    if (TParam* p = FindParam(s.Name())) {
      p->SetDataType(s.DataType());
      p->SetValue(s.Value());
    }
  }
}

std::string TParams::ParseSQL(const std::string& SQL) {
  Clear();
  std::string r;
  ParcourirParametres(
      SQL,
      [&](std::string_view t) { r += t == "::" ? std::string_view(":") : t; },
      [&](const std::string& nom, std::string_view) {
        CreateParam(ftUnknown, nom);
        r += '?';
      });
  return r;
}

// ---- Creation -------------------------------------------------------------------------------------------------

TKELQuery::TKELQuery() {
  SetPerformance(mtpfSmall);
  // Not live: read-only while open.
  SetReadOnly(true);
}

TKELQuery::~TKELQuery() {
  // Closed here, while the query's own closing step still runs.
  if (Active()) {
    try {
      Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TKELQuery.Destroy", MessageException(e));
    }
  }
}

// ---- The statement --------------------------------------------------------------------------------------------

void TKELQuery::LireParametres() {
  FTexteSQL.clear();
  for (const std::string& ligne : FSQL) FTexteSQL.append(ligne).append("\r\n");
  FNormalise = false;
  Close();
  // Whatever changed the lines, the tables are those of the new statement.
  ListeTables.Vider();
  const std::string& texte = FTexteSQL;
  if (FParamCheck) {
    TParams nouveaux;
    FText = nouveaux.ParseSQL(texte);
    nouveaux.AssignValues(FParams);
    FParams = std::move(nouveaux);
  } else {
    FText = texte;
  }
}

void TKELQuery::SetQ(const TStringList& T) {
  FSQL = T;
  LireParametres();
}

void TKELQuery::SetTexteSQL(const std::string& Texte) { SetQ(KELFichier::DecouperLignes(Texte)); }

void TKELQuery::AjouterLigneSQL(const std::string& Ligne) {
  FSQL.push_back(Ligne);
  LireParametres();
}

void TKELQuery::ViderSQL() {
  FSQL.clear();
  LireParametres();
}

void TKELQuery::SetSQL(const TStringList& Valeur) {
  std::string nouveau;
  for (const std::string& ligne : Valeur) nouveau += ligne + "\r\n";
  if (nouveau == SQLTexte()) return;
  Close();
  // A blank statement names nothing: there is nothing to scan.
  const bool scanner = !Trim(nouveau).empty();
  if (scanner) {
    ScannerTables(&nouveau);
    if (FRequestLive && ListeTables.Count() > 1) {
      ListeTables.Vider();
      throw TKELDALException("La clause \"FROM\" contient plusieurs tables !");
    }
  }
  const dal::TListeTriee tables = ListeTables;
  SetQ(Valeur);
  ListeTables = tables;
}

void TKELQuery::SetSQL(const std::string& Texte) { SetSQL(KELFichier::DecouperLignes(Texte)); }

uint16_t TKELQuery::GetParamsCount() const {
  if (FParams.Count() > std::numeric_limits<uint16_t>::max()) {
    throw ERangeError("Erreur de vérification d'étendue : trop de paramètres !");
  }
  return static_cast<uint16_t>(FParams.Count());
}

std::string TKELQuery::NormaliserRequete(const std::string& Requete) {
  const std::string s = Trim(Requete);
  std::string r;
  r.reserve(s.size());
  litteraux::TLitteral litteral;
  for (size_t i = 0; i < s.size(); ++i) {
    if (litteral.Ouvert == 0 && s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      r += ' ';
      ++i;
      continue;
    }
    litteral.Lire(s[i]);
    r += s[i];
  }
  return Trim(r);
}

std::string TKELQuery::SubstituerParametres(const std::string& Requete, const TParams& Params, TKELDAL* Moteur) {
  if (Params.Empty()) return Requete;
  std::vector<std::pair<std::string, std::string>> valeurs;
  for (const TParam& p : Params) valeurs.emplace_back(p.Name(), LitteralParametre(p, Moteur));
  std::string r;
  ParcourirParametres(
      Requete, [&](std::string_view t) { r += t; },
      [&](const std::string& nom, std::string_view brut) {
        for (const auto& [n, valeur] : valeurs) {
          if (dal::MemeTexte(n, nom)) {
            r += valeur;
            return;
          }
        }
        r += brut;
      });
  return r;
}

std::string TKELQuery::Ordre() const { return KELBdd::ExtraireOrdre(TexteNormalise()); }

const std::string& TKELQuery::TexteNormalise() const {
  if (!FNormalise) {
    FTexteNormalise = NormaliserRequete(FTexteSQL);
    FNormalise = true;
  }
  return FTexteNormalise;
}

bool TKELQuery::EstRequeteLecture() const {
  const std::string ordre = Ordre();
  return ordre == "SELECT" || ordre == "SHOW";
}

std::string TKELQuery::RequeteSubstituee(TKELDAL* Moteur) const {
  return SubstituerParametres(TexteNormalise(), FParams, Moteur);
}

// ---- Tables named by the statement ----------------------------------------------------------------------------

void TKELQuery::ScannerTables(const std::string* Texte) {
  ListeTables.Vider();
  const std::string s = Texte != nullptr ? NormaliserRequete(*Texte) : TexteNormalise();
  const std::string ordre = KELBdd::ExtraireOrdre(s);
  std::string tables;
  if (ChercherSansCasse(s, "INFORMATION_SCHEMA") != std::string::npos) {
    tables = "INFORMATION_SCHEMA";
  } else if (ChercherSansCasse(s, "LAST_INSERT_ID") != std::string::npos) {
    tables = "LAST_INSERT_ID";
  } else if (ordre == "SELECT") {
    tables = ApresFrom(s, {" WHERE ", " GROUP BY ", " ORDER BY "});
  } else if (ordre == "UPDATE") {
    const size_t set = ChercherSansCasse(s, "SET");
    tables = s.substr(0, set);
  } else if (ordre == "INSERT") {
    const size_t blanc = s.find(' ');
    const std::string reste = blanc == std::string::npos ? std::string() : s.substr(blanc + 1);
    const size_t parenthese = reste.find('(');
    const size_t values = ChercherSansCasse(reste, " VALUES");
    if (parenthese == std::string::npos || (values != std::string::npos && values < parenthese)) {
      tables = values == std::string::npos ? reste : reste.substr(0, values + 1);
    } else {
      tables = reste.substr(0, parenthese);
    }
  } else if (ordre == "DELETE") {
    tables = ApresFrom(s, {" WHERE "});
  } else if (ordre == "CREATE" || ordre == "DROP" || ordre == "ALTER") {
    const std::string marque = ChercherSansCasse(s, " INDEX ") != std::string::npos ? " ON " : " TABLE ";
    const size_t p = s.find(marque);
    if (p != std::string::npos) {
      std::string mot = Trim(s.substr(p + marque.size()));
      mot = mot.substr(0, mot.find(' '));
      tables = mot.substr(0, mot.find('('));
    }
  } else if (ordre != "SHOW") {
    throw TKELDALException("Ordre SQL non reconnu !");
  }

  for (char& c : tables) {
    if (c == '[' || c == ']' || c == '(' || c == ')' || c == '.' || c == ',' || c == '=') c = ' ';
  }
  tables = Trim(StringReplace(tables, "  ", " ", rfReplaceAll));
  if (tables.find(' ') != std::string::npos) {
    TKELDataBase* base = DataBase();
    for (const std::string& brut : dal::Decouper(tables, " ")) {
      const std::string mot = UpperCase(brut);
      if (mot.empty() || ListeTables.Contient(mot) || EstMotCle(mot)) continue;
      if (base != nullptr && base->StructureTableExiste(mot)) ListeTables.Ajouter(mot);
    }
  } else {
    ListeTables.Ajouter(tables);
  }
  if (ListeTables.Count() == 0 && ordre != "CREATE" && ordre != "DROP") {
    throw TKELDALException("Aucune table n'a été identifiée dans la requête !");
  }
}

void TKELQuery::ScannerSiVide() {
  if (ListeTables.Count() == 0) ScannerTables();
}

std::string TKELQuery::NomTable(bool AutoriserPlusieursTables) {
  ScannerSiVide();
  if (!AutoriserPlusieursTables && ListeTables.Count() > 1) {
    throw TKELDALException("La clause \"FROM\" contient plusieurs tables !");
  }
  return dal::Assembler(ListeTables.Textes(), ",");
}

std::string TKELQuery::TablesMajuscules() const { return UpperCase(dal::Assembler(ListeTables.Textes(), ",")); }

void TKELQuery::SupprimerTablesEnCache() {
  ScannerSiVide();
  if (TKELDataBase* base = DataBase()) base->SupprimerTableIndexEnCache(TablesMajuscules());
}

// ---- Settings -------------------------------------------------------------------------------------------------

void TKELQuery::SetRequestLive(bool Valeur) {
  if (Valeur && !Trim(SQLTexte()).empty()) {
    NomTable(false);
    if (Active()) {
      if (TKELDataBase* base = DataBase()) SetChampsClePrimaire(base->ObtenirChampsClePrimaire(NomTable(false)));
    }
  }
  FRequestLive = Valeur;
  SetReadOnly(!FRequestLive);
}

// ---- Running --------------------------------------------------------------------------------------------------

void TKELQuery::Tracer(const std::string& Operation) {
  if (!KELLog::EstActive()) return;
  TKELDataBase* base = DataBase();
  std::string titre = Format("%s.%s", Name().empty() ? ClassName() : Name(), Operation);
  if (base != nullptr && base->Moteur() != nullptr) titre += Format(" (moteur : %s)", base->Moteur()->NomMoteur());
  std::string detail = base != nullptr && !base->Name().empty() ? base->Name() + "|" : std::string();
  KELLog::Ecrire(titre, detail + Trim(SQLTexte()));
}

TKELDataBase& TKELQuery::BaseRequise() {
  TKELDataBase* base = DataBase();
  if (base == nullptr) {
    if (Trim(DatabaseName()).empty()) throw TKELDALException("Connexion manquante !");
    throw TKELDALException::CreateFmt("Base de données \"%s\" inconnue !", DatabaseName());
  }
  if (Trim(SQLTexte()).empty()) throw TKELDALException::CreateFmt("%s: Propriété SQL manquante !", Name());
  if (base->Moteur() == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur est relié à la base de données \"%s\" !", base->Name());
  }
  return *base;
}

void TKELQuery::VerifierConnexion(TKELDataBase& Base) const {
  if (!Base.Connected()) throw TKELDALException("La base de données n'est pas connectée !");
}

void TKELQuery::ExecSQL() {
  TKELDataBase& base = BaseRequise();
  if (!base.Connected()) base.SetConnected(true);
  Tracer("ExecSQL");
  if (Ordre() == "SELECT") {
    Open();
    return;
  }
  SupprimerTablesEnCache();
  base.Moteur()->ExecuterSQL(*this, RequeteSubstituee(base.Moteur()), false, true, FSynchrone, FForcerEnvoi);
}

int32_t TKELQuery::ExecSQLInsert(bool RenvoyerAutoInc) {
  TKELDataBase& base = BaseRequise();
  VerifierConnexion(base);
  if (Ordre() != "INSERT") throw TKELDALException("La requête indiquée ne correspond pas à une insertion !");
  if (RenvoyerAutoInc && base.ObtenirChampAutoInc(NomTable(false)).empty()) {
    throw TKELDALException("La requête ne contient pas de champ auto incrémenté !");
  }
  Tracer("ExecSQLInsert");
  SupprimerTablesEnCache();
  return base.Moteur()->ExecuterSQLInsert(*this, RequeteSubstituee(base.Moteur()), RenvoyerAutoInc);
}

// ---- Opening --------------------------------------------------------------------------------------------------

void TKELQuery::ParametresDepuisMaitre() {
  TDataSource* source = MasterSource();
  if (source == nullptr) return;
  if (source->DataSet() == nullptr) {
    throw TKELDALException::CreateFmt("La propriété \"DataSet\" du DataSource \"%s\" n'est pas affectée !",
                                      source->Name());
  }
  TMemTable& maitre = *source->DataSet();
  if (!maitre.Active()) throw TKELDALException::CreateFmt("Le dataset \"%s\" n'est pas ouvert !", maitre.Name());
  for (TParam& p : FParams) {
    TField* champ = maitre.FindField(p.Name());
    if (champ == nullptr) {
      throw TKELDALException::CreateFmt("%s: Champ '%s' non trouvé.", maitre.Name(), p.Name());
    }
    if (p.DataType() == ftUnknown) p.SetDataType(champ->DataType());
    p.SetValue(champ->Value());
  }
}

void TKELQuery::DoBeforeOpen() {
  if (EnAlimentation) {
    TKELDataSet::DoBeforeOpen();
    return;
  }
  DebutOperationInterne();
  try {
    TKELDataBase& base = BaseRequise();
    if (KELLog::EstActive()) {
      Tracer("OuvrirQuery");
      DebutTrace();
    }
    LectureSeule = false;
    if (!FRequestLive) {
      LectureSeule = ReadOnly();
      SetReadOnly(false);
    }
    if (!base.Connected()) base.SetConnected(true);
    if (EstRequeteLecture()) {
      if (MasterSource() != nullptr) {
        ParametresDepuisMaitre();
        std::string champs;
        for (const TParam& p : FParams) champs += p.Name() + ";";
        SetMasterFields(champs);
      }
      SetChampsPersistantsExiste(FieldCount() > 0);
      if (FieldCount() == 0) {
        // Filled by the engine, which opens the query itself: the query's own opening steps stay out.
        EnAlimentation = true;
        try {
          if (FRequestLive) SetChampAutoInc(base.ObtenirChampAutoInc(NomTable(false)));
          base.Moteur()->ExecuterSQL(*this, RequeteSubstituee(base.Moteur()), true, true, FSynchrone, FForcerEnvoi);
        } catch (...) {
          EnAlimentation = false;
          throw;
        }
        EnAlimentation = false;
        SauvAutoIncMax = static_cast<int32_t>(AutoIncMax());
      } else if (FRequestLive && AjouterIndexInvisible()) {
        base.AjouterChampsIndexInvisible(*this, NomTable(false));
      }
    }
    base.AjouterKELDataSetRelie(this);
    TKELDataSet::DoBeforeOpen();
  } catch (...) {
    // A failed opening leaves the query closed, without the rows read so far.
    if (!FRequestLive) SetReadOnly(LectureSeule || ReadOnly());
    if (Active()) {
      try {
        Close();
      } catch (...) {
        // The opening's own error is the one the caller needs.
      }
    }
    FinOperationInterne();
    throw;
  }
}

void TKELQuery::DoAfterOpen() {
  if (EnAlimentation) return;
  try {
    SetAutoIncMax(SauvAutoIncMax);
    TKELDataBase* base = DataBase();
    if (base != nullptr) {
      VerifierConnexion(*base);
      DisableControls();
      try {
        const bool lecture = EstRequeteLecture();
        if (lecture && ChampsPersistantsExiste()) {
          EnAlimentation = true;
          try {
            base->Moteur()->ExecuterSQL(*this, RequeteSubstituee(base->Moteur()), false, true, FSynchrone, FForcerEnvoi);
          } catch (...) {
            EnAlimentation = false;
            throw;
          }
          EnAlimentation = false;
        }
        if (lecture && FRequestLive) {
          SetChampsClePrimaire(!IndexFieldNames().empty() ? IndexFieldNames()
                                                          : base->ObtenirChampsClePrimaire(NomTable(false)));
        }
        if (!lecture) {
          SupprimerTablesEnCache();
          base->Moteur()->ExecuterSQL(*this, RequeteSubstituee(base->Moteur()), false, true, FSynchrone, FForcerEnvoi);
        }
      } catch (...) {
        EnableControls();
        throw;
      }
      EnableControls();
      if (!FRequestLive) SetReadOnly(LectureSeule);
    }
  } catch (...) {
    // As a failed opening: the query is left closed, not open without its rows.
    if (!FRequestLive) SetReadOnly(true);
    try {
      Close();
    } catch (...) {
      // The opening's own error is the one the caller needs.
    }
    FinOperationInterne();
    throw;
  }

  std::unique_ptr<TEvenementsKELDataSet> evenements = DesactiverEvenements();
  try {
    if (!RafraichissementEnCours) {
      TEvenementRendu<TDataSetNotifyEvent> apresOuverture(AfterOpen, evenements->EvtAfterOpen);
      TEvenementRendu<TDataSetNotifyEvent> apresDeplacement(AfterScroll, evenements->EvtAfterScroll);
      TMemTable::DoAfterOpen();
    } else {
      TMemTable::DoAfterOpen();
    }
  } catch (...) {
    ReactiverEvenements(std::move(evenements));
    FinOperationInterne();
    throw;
  }
  ReactiverEvenements(std::move(evenements));
  {
    // Only the calculated fields, the record filter and the field events run while moving to the first row.
    TDataSetNotifyEvent avant = std::move(BeforeScroll), apres = std::move(AfterScroll);
    BeforeScroll = nullptr;
    AfterScroll = nullptr;
    try {
      First();
    } catch (...) {
      BeforeScroll = std::move(avant);
      AfterScroll = std::move(apres);
      FinOperationInterne();
      throw;
    }
    BeforeScroll = std::move(avant);
    AfterScroll = std::move(apres);
  }
  if (KELLog::EstActive()) FinTrace("OuvrirQuery");
  if (AutoIncMax() == -1) SetAutoIncMax(0);
  FinOperationInterne();
}

void TKELQuery::DoBeforeClose() {
  ListeTables.Vider();
  TKELDataSet::DoBeforeClose();
}

void TKELQuery::MasterChanged() {
  // While the query opens or is filled it already reads the master's values.
  if (MasterSource() != nullptr && Active() && !EnAlimentation && !OperationInterneEnCours()) {
    ParametresDepuisMaitre();
    Refresh();
  }
  TMemTable::MasterChanged();
}

// ---- Writes of a live query -----------------------------------------------------------------------------------

TStringList TKELQuery::EmpreintesMemo() {
  TStringList empreintes;
  for (const auto& champ : Fields()) {
    const TFieldType type = champ->DataType();
    if (type != ftMemo && type != ftBlob && type != ftWideMemo) continue;
    empreintes.push_back(champ->FieldName() + "=" + KELHachage::MD5(champ->AsString()));
  }
  return empreintes;
}

void TKELQuery::DoBeforeEdit() {
  TKELDataSet::DoBeforeEdit();
  if (!EnAlimentation) ListeValeursChampsMemo = EmpreintesMemo();
}

void TKELQuery::DoAfterEdit() {
  TKELDataSet::DoAfterEdit();
  FinOperationInterne();
}

void TKELQuery::DoBeforePost() {
  TKELDataSet::DoBeforePost();
  if (EnAlimentation) return;
  if (OperationInterneEnCours()) throw TKELDALException("Opération interne en cours !");
  TKELDataBase* base = DataBase();
  if (!FRequestLive || ReadOnly() || base == nullptr) return;
  VerifierConnexion(*base);
  if (!AutoReposition()) {
    throw TKELDALException("Impossible d'exécuter cette action, la propriété AutoReposition a été modifié !");
  }
  PostEnCours = true;
  StatePrecedent = State();
  try {
    if (State() == dsEdit) {
      const TStringList apres = EmpreintesMemo();
      for (const std::string& empreinte : apres) {
        if (std::find(ListeValeursChampsMemo.begin(), ListeValeursChampsMemo.end(), empreinte) ==
            ListeValeursChampsMemo.end()) {
          ListeChampsModifies.Ajouter(empreinte.substr(0, empreinte.find('=')));
        }
      }
    }
    if (NouvellesValeurChamps.empty()) PreparerValeursChamps(true);
    // The row's values as Value() gives them, read straight from this table's buffer where no OnValidate
    // could be proposing one: no temporary copy of each text.
    for (int i = 0; i < FieldCount(); ++i) {
      const TField& champ = *Fields()[i];
      Variant& valeur = NouvellesValeurChamps[static_cast<size_t>(i)];
      if (champ.OnValidate || champ.DataSet() != this) {
        valeur = champ.Value();
        continue;
      }
      const Variant& stockee = GetFieldData(champ);
      if (stockee.EstNonAssigne() || stockee.EstNull()) valeur = Variant::Null();
      else valeur = stockee;
    }
    if (State() == dsInsert && !ChampAutoInc().empty() && !ChampAutoIncForce()) {
      base->Moteur()->Ajouter(*this, nullptr);
      SetChampAutoIncForce(false);
      base->AjouterEnregTableEnCache(*this);
    }
  } catch (...) {
    // The row is refused: nothing stays pending, or the next append or edit would post it again.
    PostEnCours = false;
    AnnulerApresEchec();
    throw;
  }
}

void TKELQuery::DoAfterPost() {
  TKELDataBase* base = DataBase();
  if (!EnAlimentation && base != nullptr && FRequestLive && !ReadOnly()) {
    bool insertion = false;
    try {
      VerifierConnexion(*base);
      if (StatePrecedent == dsEdit && ListeChampsModifies.Count() > 0) {
        // Straight to the engine: a query cascades nothing to dependent tables.
        base->Moteur()->Modifier(*this, dal::Assembler(ListeChampsModifies.Textes(), ","),
                                 ListeChampsClePrimaireModifies, NouvellesValeurChamps);
        ListeChampsModifies.Vider();
        ListeChampsClePrimaireModifies.clear();
        base->ModifierEnregTableEnCache(*this, AnciennesValeurClePrimaire);
      } else if (StatePrecedent == dsInsert && (ChampAutoInc().empty() || ChampAutoIncForce())) {
        insertion = true;
        base->Moteur()->Ajouter(*this, nullptr);
        insertion = false;
        base->AjouterEnregTableEnCache(*this);
        SetChampAutoIncForce(false);
      }
      ListeValeursChampsMemo.clear();
    } catch (...) {
      PostEnCours = false;
      // Nothing of the refused write stays for the next one: its changed columns and the old key would make
      // the next edit write this row's columns over the row of that old key.
      ListeChampsModifies.Vider();
      ListeChampsClePrimaireModifies.clear();
      ListeValeursChampsMemo.clear();
      // A new row the engine refused leaves memory too: memory holds no row the table does not.
      if (insertion) RetirerDernierInsere();
      throw;
    }
  }
  PostEnCours = false;
  TKELDataSet::DoAfterPost();
}

void TKELQuery::InternalDelete() {
  if (OperationInterneEnCours()) throw TKELDALException("Opération interne en cours !");
  if (FRequestLive && !ReadOnly()) {
    if (TKELDataBase* base = DataBase()) {
      VerifierConnexion(*base);
      const TStringList cle = ObtenirValeursClePrimaire();
      base->Moteur()->Supprimer(*this);
      base->SupprimerEnregTableEnCache(NomTable(false), cle);
    }
  }
  TKELDataSet::InternalDelete();
}

}  // namespace kel
