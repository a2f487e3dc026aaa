// TKELMoteurMySQL: loading rows into datasets (fields from the result columns, values converted from the
// server's text), key-based loading, the reference dataset of partial loading, and the parameterised
// statements. Parameters are never pasted into statement text unescaped: the reference dataset's values
// become escaped literals, the parameterised writes are prepared statements with bound values.
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/LitterauxSQL.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Parameters of one parameterised statement.
constexpr size_t NbMaxParametres = 1025;

// The trailing-blank rule of the datasets: texts of fixed-size fields lose their trailing blanks unless the
// dataset keeps them; the one-blank text stays as it is.
std::string TexteSelonRegle(TKELDataSet& DataSet, const TField& Champ, const std::string& Texte) {
  if (Champ.Size() <= 1 || Texte == " " || DataSet.IgnorerTrimRight() ||
      DataSet.IgnorerTrimRightSurChamp(Champ.FieldName())) {
    return Texte;
  }
  return TKELDAL::SansBlancsFinaux(Texte);
}

int32_t LireEntier(const std::string& Texte) {
  int32_t n = 0;
  if (!TryStrToInt(Texte, n)) throw EConvertError(Format("'%s' n'est pas une valeur entière correcte", Texte));
  return n;
}

// A date, time or date-time as the server writes it ("2023-12-31 10:05:00", "2023-12-31", "10:05:00"; a
// zero date gives the time of day alone). A date part whose first "-" comes before its fifth character reads
// day-month-year.
TDateTime LireDateHeure(const std::string& Texte) {
  const size_t blanc = Texte.find(' ');
  std::string date = Texte.substr(0, blanc);
  std::string heure = blanc == std::string::npos ? std::string() : Texte.substr(blanc + 1);
  if (date.find('-') == std::string::npos && date.find(':') != std::string::npos) std::swap(date, heure);
  int annee = 0, mois = 0, jour = 0;
  if (!date.empty()) {
    std::string reste = date;
    const int32_t a = LireEntier(KELChaine::ExtraireEltSyntaxical(reste, '-'));
    const int32_t b = LireEntier(KELChaine::ExtraireEltSyntaxical(reste, '-'));
    const int32_t c = LireEntier(reste);
    if (date.find('-') >= 4) {
      annee = a, mois = b, jour = c;
    } else {
      jour = a, mois = b, annee = c;
    }
  }
  TDateTime valeur = 0;
  if (annee != 0 || mois != 0 || jour != 0) valeur = EncodeDate(annee, mois, jour);
  if (!heure.empty()) {
    std::string reste = heure.substr(0, heure.find('.'));
    const int32_t h = LireEntier(KELChaine::ExtraireEltSyntaxical(reste, ':'));
    const int32_t mi = LireEntier(KELChaine::ExtraireEltSyntaxical(reste, ':'));
    const int32_t s = reste.empty() ? 0 : LireEntier(reste);
    valeur += (valeur < 0 ? -1 : 1) * EncodeTime(h, mi, s, 0);
  }
  return valeur;
}

// Writes the server's text of a value into a memory field, by the field's type.
void AffecterValeur(TKELDataSet* DataSet, TField& Champ, const std::optional<std::string>& Valeur) {
  if (!Valeur) {
    Champ.Clear();
    return;
  }
  const std::string& v = *Valeur;
  switch (Champ.DataType()) {
    case ftLargeint: Champ.SetAsString(v); break;
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
      std::string t = v;
      const size_t point = t.find('.');
      if (point != std::string::npos) t[point] = FormatSettings().DecimalSeparator;
      Champ.SetAsString(t);
      break;
    }
    case ftBoolean: Champ.SetAsBoolean(LireEntier(v) != 0); break;
    case ftString:
    case ftWideString: Champ.SetAsString(DataSet != nullptr ? TexteSelonRegle(*DataSet, Champ, v) : v); break;
    case ftDate:
    case ftTime:
    case ftDateTime: Champ.SetAsDateTime(LireDateHeure(v)); break;
    default: Champ.SetValue(Variant(v));
  }
}

// Numbers and dates as the server reads them.
TFormatSettings ReglagesServeur() {
  TFormatSettings r;
  r.DecimalSeparator = '.';
  r.ThousandSeparator = 0;
  r.DateSeparator = '-';
  r.TimeSeparator = ':';
  return r;
}

// The literal of a parameter value in a statement for this server.
std::string LitteralParametre(TKELMoteurMySQL& Moteur, const Variant& Valeur) {
  if (Valeur.EstNull() || Valeur.EstNonAssigne()) return "NULL";
  if (Valeur.Est<bool>()) return Valeur.Lire<bool>() ? "1" : "0";
  if (Valeur.Est<int64_t>()) return std::to_string(Valeur.Lire<int64_t>());
  if (Valeur.Est<double>()) return FloatToStr(Valeur.Lire<double>(), ReglagesServeur());
  if (Valeur.Est<Currency>()) return CurrToStr(Valeur.Lire<Currency>(), ReglagesServeur());
  if (Valeur.Est<VarDate>()) {
    const TDateTime d = Valeur.Lire<VarDate>().Valeur;
    if (d == 0) return "'0000-00-00 00:00:00'";
    return std::string("'").append(FormatDateTime("yyyy-mm-dd hh:nn:ss", d, ReglagesServeur())).append("'");
  }
  return Moteur.LitteralTexte(Valeur.Lire<std::string>());
}

// Calls f(position, name) for each ":name" parameter outside literals (name: letters, digits, "_").
template <typename F> std::string ParcourirParametres(const std::string& Requete, F f) {
  std::string r;
  litteraux::TLitteral litteral;
  for (size_t i = 0; i < Requete.size();) {
    const char c = Requete[i];
    if (litteral.Ouvert == 0 && c == ':' && i + 1 < Requete.size()) {
      size_t fin = i + 1;
      while (fin < Requete.size() && (std::isalnum(static_cast<unsigned char>(Requete[fin])) || Requete[fin] == '_')) {
        ++fin;
      }
      if (fin > i + 1) {
        r += f(Requete.substr(i + 1, fin - i - 1));
        i = fin;
        continue;
      }
    }
    litteral.Lire(c);
    r += c;
    ++i;
  }
  return r;
}

}  // namespace

// ---- The reference dataset of partial loading -----------------------------------------------------------

// A memory table over one SELECT with NbEnregLecture groups of key parameters; it keeps the statement and
// the parameter values, and is filled again on the engine's current connection each time.
class TReferenceMySQL : public TMemTable {
public:
  explicit TReferenceMySQL(std::string Requete) : FSQL(std::move(Requete)) {}

  void EffacerParametres() { FParametres.clear(); }
  void DefinirParametre(const std::string& Nom, const Variant& Valeur) { FParametres.emplace_back(UpperCase(Nom), Valeur); }

  void Remplir(TKELMoteurMySQL& Moteur) {
    const std::string texte = ParcourirParametres(FSQL, [&](const std::string& Nom) {
      const std::string cherche = UpperCase(Nom);
      for (const auto& [nom, valeur] : FParametres) {
        if (nom == cherche) return LitteralParametre(Moteur, valeur);
      }
      return std::string("NULL");
    });
    const TResultatMySQL r = Moteur.MySQLDataBase().Ouvrir(texte);
    Close();
    if (FieldCount() == 0) {
      for (const TColonneMySQL& c : r.Colonnes) {
        std::unique_ptr<TField> champ = CreerChampParDefaut(c.TypeChamp == ftAutoInc ? ftInteger : c.TypeChamp);
        champ->SetFieldName(c.Nom);
        if (c.TypeChamp == ftString) champ->SetSize(std::max<int32_t>(c.Taille, 1));
        Fields().Add(std::move(champ));
      }
    }
    Open();
    for (const auto& ligne : r.Lignes) {
      Append();
      for (int32_t i = 0; i < FieldCount() && i < static_cast<int32_t>(ligne.size()); ++i) {
        AffecterValeur(nullptr, *Fields()[i], ligne[static_cast<size_t>(i)]);
      }
      Post();
    }
    First();
  }

private:
  std::string FSQL;
  std::vector<std::pair<std::string, Variant>> FParametres;
};

void TLibererReferenceMySQL::operator()(TReferenceMySQL* Reference) const { delete Reference; }

// ---- Loading rows ------------------------------------------------------------------------------------------

void TKELMoteurMySQL::ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) {
  const TResultatMySQL r = CreerAlimentation(DataSet, FMySQLQuery, CreerChampsPersistants);
  if (!DataSet.Active()) DataSet.Open();
  CopierEnregistrements(r, DataSet);
}

TResultatMySQL TKELMoteurMySQL::CreerAlimentation(TKELDataSet& DataSet, const std::string& Requete, bool CreerChamps) {
  std::string texte = Requete;
  AdapterRequeteGeneree(texte);
  TResultatMySQL r = MySQLDataBase().Ouvrir(texte);
  if (!CreerChamps) return r;
  TKELDataBase* base = Base(&DataSet);
  if (base == nullptr) {
    throw TKELDALException::CreateFmt("Aucune base de données pour créer les champs de \"%s\" !",
                                      DataSet.NomTable(false));
  }
  for (const TColonneMySQL& c : r.Colonnes) {
    TFieldType type = c.TypeChamp;
    bool requis = c.Requis;
    if (type == ftLargeint && base->ChampBoolean(c.Nom)) type = ftBoolean;
    if (type == ftBlob || type == ftMemo || type == ftWideMemo) requis = false;
    if ((type == ftString || type == ftWideString) && c.Taille == 0) {
      type = ftWideMemo;
      requis = false;
    }
    base->CreerChamp(DataSet, type, c.Nom, c.Nom, c.Taille, true, requis);
  }
  return r;
}

void TKELMoteurMySQL::CopierEnregistrements(const TResultatMySQL& Resultat, TKELDataSet& DataSet) {
  AjouterLignesLues(DataSet, [&] {
    const int32_t nbChamps = DataSet.FieldCount();
    std::vector<int32_t> positions(static_cast<size_t>(nbChamps), -1);
    for (int32_t i = 0; i < nbChamps; ++i) {
      const TField* champ = DataSet.Fields()[i];
      if (champ->FieldKind() == fkData) positions[static_cast<size_t>(i)] = Resultat.IndexColonne(champ->FieldName());
    }
    for (const auto& ligne : Resultat.Lignes) {
      DataSet.Append();
      for (int32_t i = 0; i < nbChamps; ++i) {
        const int32_t source = positions[static_cast<size_t>(i)];
        if (source < 0) continue;
        TField& champ = *DataSet.Fields()[i];
        try {
          AffecterValeur(&DataSet, champ, ligne[static_cast<size_t>(source)]);
        } catch (const std::exception& e) {
          throw TKELDALException::CreateFmt("Erreur de conversion pour le champ \"%s\"\r\n%s", champ.FieldName(),
                                            MessageException(e));
        }
      }
      DataSet.Post();
    }
  });
}

void TKELMoteurMySQL::RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                            const TValeursChamps& ValeursCle) {
  const TResultatMySQL r = CreerAlimentation(DataSet, ConstruireRequeteDetail(DataSet, ChampsCle, ValeursCle), false);
  RemplirTableDetail(DataSet, [&] { CopierEnregistrements(r, DataSet); });
}

Variant TKELMoteurMySQL::ObtenirValeurChamp(TKELDataSet& DataSet, TMemTable& Reference, int32_t NoKELDataSetChamp,
                                            int32_t NoDataSetChamp) {
  const TField* source = Reference.Fields()[NoDataSetChamp];
  if (source->IsNull()) return Variant::Null();
  switch (source->DataType()) {
    case ftLargeint: return Variant(source->AsString());
    case ftBoolean: return Variant(source->AsBoolean());
    case ftString:
    case ftWideString: return Variant(TexteSelonRegle(DataSet, *DataSet.Fields()[NoKELDataSetChamp], source->AsString()));
    default: return source->Value();
  }
}

// ---- Key-based loading ---------------------------------------------------------------------------------------

bool TKELMoteurMySQL::ChargerEnregistrement(TKELDataSet& DataSet, const std::string& ChampsIndex,
                                            const TValeursChamps& KeyValues) {
  const std::string texte = ConstruireRequeteCle(DataSet, ChampsIndex, KeyValues, false);
  TVerrou verrou(MySQLDataBase().Section());
  const TResultatMySQL r = CreerAlimentation(DataSet, texte, false);
  if (r.Lignes.empty()) return false;
  if (r.Lignes.size() > 1) throw TKELDALException("La requête a renvoyé plus qu'un enregistrement !");
  CopierEnregistrements(r, DataSet);
  return true;
}

TMemTable* TKELMoteurMySQL::ObtenirDataSetReference(TKELDataSet& DataSet, const std::string& ChampsClePrimaire) {
  std::unique_ptr<TReferenceMySQL, TLibererReferenceMySQL> reference(
      new TReferenceMySQL(ConstruireRequeteReference(DataSet, ChampsClePrimaire)));
  return GarderReference(FReferences, DataSet, std::move(reference));
}

void TKELMoteurMySQL::RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference,
                                               const std::string& ChampsClePrimaire,
                                               const TStringList& ValeurClesPrimaires) {
  TReferenceMySQL& reference = ReferenceDuMoteur<TReferenceMySQL>(DataSet, Reference);
  TVerrou verrou(MySQLDataBase().Section());
  reference.Close();
  reference.EffacerParametres();
  auto definir = [&](const std::string& Parametre, const TField* Champ, const std::string& Texte) {
    const TFieldType type = Champ != nullptr ? Champ->DataType() : ftString;
    Variant valeur(Texte);
    if (type == ftBoolean) {
      valeur = Variant(static_cast<int64_t>(UpperCase(Texte) == "VRAI" ? 1 : 0));
    } else if (type == ftDate || type == ftDateTime) {
      valeur = Variant(VarDate{Texte == "30/12/1899" ? 0.0 : StrToDateTime(Texte)});
    }
    reference.DefinirParametre(Parametre, valeur);
  };
  ParcourirClesReference(DataSet, ChampsClePrimaire, ValeurClesPrimaires, definir);
  reference.Remplir(*this);
}

// ---- Parameterised statements --------------------------------------------------------------------------------

void TKELMoteurMySQL::EnvoyerRequeteParametree(const TKELQueryInfos& QueryInfos) {
  // ":name" outside literals becomes "?"; each marker is bound to the first value bearing its name (a name no
  // value bears binds NULL). The markers are matched again on every call: the values may differ from the
  // previous call's even when the statement is the same.
  std::vector<int32_t> mappage;
  const std::string texte = ParcourirParametres(QueryInfos.Chaine, [&](const std::string& Nom) {
    int32_t position = -1;
    for (size_t i = 0; i < QueryInfos.ChampsValeurs.size(); ++i) {
      if (UpperCase(QueryInfos.ChampsValeurs[i].Parametre) == UpperCase(Nom)) {
        position = static_cast<int32_t>(i);
        break;
      }
    }
    mappage.push_back(position);
    return std::string("?");
  });
  if (mappage.size() > NbMaxParametres) {
    throw TKELDALException::CreateFmt("La requête a %d paramètres : le moteur MySQL en accepte au plus %d !",
                                      static_cast<int>(mappage.size()), static_cast<int>(NbMaxParametres));
  }
  // Inside a write block the statement, bound to its values, goes at once: what the block holds before it is
  // sent first, so that the block's statements keep their order; after a failed batch it is dropped with the
  // rest of the block, whose end raises.
  NoterEcritureRequete(QueryInfos.Chaine);
  if (BlocTransactionnelActif()) {
    while (!ListeTransactions.Vide() && !FBlocEnEchec) EnvoyerBloc();
    if (FBlocEnEchec) {
      ++FNbAbandonnees;
      KELLog::Signaler("Bloc d'écritures abandonné après une erreur : 1 instruction(s) non envoyée(s).");
      return;
    }
  }
  FTexteCommandeServeur = texte;
  MappageCommand = std::move(mappage);
  std::vector<Variant> valeurs;
  for (const int32_t position : MappageCommand) {
    valeurs.push_back(position >= 0 ? QueryInfos.ChampsValeurs[static_cast<size_t>(position)].Valeur : Variant::Null());
  }
  MySQLDataBase().ExecuterPrepare(FTexteCommandeServeur, valeurs);
}

}  // namespace kel
