// A date parameter of a query compared with a date column, the same on every engine: rows up to, from and on
// a day (the day-month order of its text no help), and on either side of a time of day. The rows are written
// with the engine's own date literal, as the data layer writes a date field.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

inline void VerifierParametresDates(TKELDataBase& Base) {
  const auto litteral = [&Base](TDateTime D) {
    int a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    return Base.Moteur()->FormaterDateHeure(static_cast<uint16_t>(a), static_cast<uint16_t>(m),
                                            static_cast<uint16_t>(j), D);
  };
  const TDateTime cinqMars = EncodeDate(2024, 3, 5), apresMidi = cinqMars + EncodeTime(14, 30, 0, 0);
  for (const auto& [code, date] : {std::pair<const char*, TDateTime>{"A", EncodeDate(2024, 3, 4)},
                                   {"B", cinqMars}, {"C", apresMidi}, {"D", EncodeDate(2024, 12, 3)}})
    KELBdd::ExecuterSQL(Base, std::string("INSERT INTO ECRITURE (ECR_DATE, CPT_CODE, ECR_LETTRE) VALUES (") +
                                  litteral(date) + ", \"" + code + "\", FALSE)");
  KELBdd::ExecuterSQL(Base, "INSERT INTO ECRITURE (ECR_DATE, CPT_CODE, ECR_LETTRE) VALUES (NULL, \"E\", FALSE)");
  struct TCas {
    const char* Condition;
    TDateTime Date;
    bool AvecHeure;
    const char* Attendus;
  };
  const TCas cas[] = {
      {"ECR_DATE <= :D", cinqMars, false, "AB"},
      {"ECR_DATE >= :D", cinqMars, false, "BCD"},
      {"ECR_DATE = :D", cinqMars, false, "B"},
      {"ECR_DATE = :D", EncodeDate(2024, 12, 3), false, "D"},
      {"ECR_DATE < :D", apresMidi, true, "AB"},
      {"ECR_DATE = :D", apresMidi, true, "C"},
      {"ECR_DATE > :D AND ECR_DATE < :F", cinqMars, false, "C"},
  };
  for (const TCas& c : cas) {
    auto q = KELBdd::CreerRequete(Base, std::string("SELECT CPT_CODE FROM ECRITURE WHERE ") + c.Condition +
                                            " ORDER BY CPT_CODE", false);
    if (c.AvecHeure) q->ParamByName("D").SetAsDateTime(c.Date);
    else q->ParamByName("D").SetAsDate(c.Date);
    if (TParam* f = q->Params().FindParam("F")) f->SetAsDateTime(apresMidi + EncodeTime(0, 0, 1, 0));
    q->Open();
    std::string lus;
    for (; !q->Eof(); q->Next()) lus += q->Fields()[0]->AsString();
    EXPECT_EQ(lus, c.Attendus) << c.Condition << " " << FormatDateTime("yyyy-mm-dd hh:nn:ss", c.Date);
  }
}

}  // namespace kel
